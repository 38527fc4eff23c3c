// The main window as built by the program, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "MainWindowFixture.h"
#include "support/LogCapture.h"
#include "ui/qt/mainwindow/TitleBar.h"

namespace kelvaro::qt {
namespace {

namespace fs = std::filesystem;


TEST_F(MainWindowTest, EveryControlHasItsNameAndCaption) {
    start();
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kelvaro Ver 2.0"));
    // The window is the 611 by 338 client area plus the title bar's height.
    EXPECT_EQ(form().size(), QSize(611, 338 + TitleBar::kHeight));
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
    };
    // Only the stop buttons start disabled, as no task is running right after start.
    const Case buttons[] = {
        {"Task1Radio", "任务一：", true},
        {"Task2Radio", "任务二：", true},
        {"Task1SetButton", "设置任务...", true},
        {"Task2SetButton", "设置任务...", true},
        {"Task1StartButton", "启动", true},
        {"Task2StartButton", "启动", true},
        {"Task1StopButton", "停止", false},
        {"Task2StopButton", "停止", false},
        {"SoundCheckBox", "不使用声音提示功能", true},
        {"TipsCheckBox", "不显示关机前的提示", true},
        {"AutoStartCheckBox", "系统启动时自动运行本程序", true},
        {"SetupButton", "进入高级设置...", true},
    };
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.name);
        auto* button = child<QAbstractButton>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(child<QAbstractButton>("Task1Radio")->isChecked());
    for (const char* name : {"Task1LabelShow", "Task2LabelShow"})
        EXPECT_EQ(child(name)->toolTip(), QStringLiteral("单击后切换任务显示"));
    // Calling child() is the whole check: a missing name fails the test through its EXPECT.
    for (const char* name : {"Task1LabelBgColor",
                             "Task2LabelBgColor",
                             "TaskPanelShow",
                             "DailyBox",
                             "WeeklyBox",
                             "DelayBox",
                             "OnceBox",
                             "ConditionBox",
                             "DailyHours",
                             "DailyMinutes",
                             "DailySeconds",
                             "DailyNow",
                             "DailyTime",
                             "DailyAction",
                             "DailyTimeLeft",
                             "sunlabel",
                             "suntime",
                             "monlabel",
                             "montime",
                             "tuelabel",
                             "tuetime",
                             "wedlabel",
                             "wedtime",
                             "thulabel",
                             "thutime",
                             "frilabel",
                             "fritime",
                             "satlabel",
                             "sattime",
                             "WeeklyNextTime",
                             "WeeklyTimeLeft",
                             "WeeklyMinutes",
                             "WeeklySeconds",
                             "TodayOn",
                             "TodayOff",
                             "DelayState",
                             "DelayMinutes",
                             "DelaySeconds",
                             "OnceHours",
                             "OnceMinutes",
                             "OnceSeconds",
                             "OnceNow",
                             "OnceTime",
                             "OnceTimeLeft",
                             "OnceSummary",
                             "ConditionHours",
                             "ConditionMinutes",
                             "ConditionSeconds",
                             "ConditionSummary",
                             "ConditionName",
                             "ConditionMeasured",
                             "ConditionTimeLeft"})
        child(name);
    EXPECT_EQ(child<QLabel>("satlabel")->text(), QStringLiteral("星期六："));
    // The caption names the task the radio buttons select, task one by default.
    EXPECT_EQ(child<QLabel>("TaskPanelCaption")->text(),
              QStringLiteral("任务状态显示，当前显示  [任务一]"));
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder) {
    start();
    // Each action becomes objectName=text, so a separator, having neither, shows as a bare =.
    auto items = [this](const char* menu) {
        QStringList found;
        for (QAction* action : child<QMenu>(menu)->actions())
            found << action->objectName() + QLatin1Char('=') + action->text();
        return found;
    };
    EXPECT_EQ(items("TitleBarMenu"),
              QStringList({"HideToTray=最小化到托盘图标", "Quit=退出终止本程序",
                           "ShowAbout=关于...", "=", "PowerOffNow=关机", "RestartNow=重启",
                           "LogOffNow=注销"}));
    EXPECT_EQ(items("TrayMenu"),
              QStringList({"ShowWindow=显示程序", "=", "PowerOffNow=关机", "RestartNow=重启",
                           "LogOffNow=注销", "=", "Quit=退出终止本程序"}));
    // The tray icon's tooltip is the window title and its context menu is the TrayMenu object
    // itself.
    EXPECT_EQ(form().trayIcon().toolTip(), QStringLiteral("Kelvaro Ver 2.0"));
    EXPECT_EQ(form().trayIcon().contextMenu(), child<QMenu>("TrayMenu"));

    // The title bar's buttons can be reached and read out; the control box opens the menu.
    for (const char* name : {"TitleControlBox", "TitleMinimizeButton", "TitleCloseButton"}) {
        // Each title-bar button needs a name a screen reader can speak and must be reachable with
        // Tab.
        auto* button = child<QToolButton>(name);
        EXPECT_FALSE(button->accessibleName().isEmpty()) << name;
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << name;
    }
    // Clicking the control box must open the title-bar menu; it is closed again so no popup
    // outlives the test.
    QTest::mouseClick(child<QToolButton>("TitleControlBox"), Qt::LeftButton);
    EXPECT_TRUE(child<QMenu>("TitleBarMenu")->isVisible());
    child<QMenu>("TitleBarMenu")->close();
}

TEST_F(MainWindowTest, OptionBoxesWriteTheirSettingsAtOnce) {
    start();
    struct Case {
        const char* box;
        const char* key;
    };
    // A ticked box stores 0 and an unticked one 1, read from the file right after each click, so
    // the write happens on the click rather than at quit.
    for (const Case& c : {Case{"SoundCheckBox", "PlaySound"}, Case{"TipsCheckBox", "ShowTip"}}) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(child<QAbstractButton>(c.box), Qt::LeftButton);
        EXPECT_EQ(readSystem(c.key), 0);
        QTest::mouseClick(child<QAbstractButton>(c.box), Qt::LeftButton);
        EXPECT_EQ(readSystem(c.key), 1);
    }
}

// A box saves however it changed: the mouse, the keyboard, or a screen reader toggling it
// through the accessibility interface (which toggles without a click).
TEST_F(MainWindowTest, OptionBoxesSaveHoweverTheyAreToggled) {
    struct Way {
        const char* name;
        std::function<void(QAbstractButton*)> toggle;
    };
    const Way ways[] = {
        {"mouse", [](QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton); }},
        {"Space", [](QAbstractButton* box) { QTest::keyClick(box, Qt::Key_Space); }},
        {"accessibility",
         [](QAbstractButton* box) {
             QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
             ASSERT_NE(access, nullptr);
             ASSERT_NE(access->actionInterface(), nullptr);
             access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
    };
    // Each predicate reads the saved state where the program keeps it: one of the two System keys,
    // or whether the autostart entry file exists.
    const std::function<bool()> soundOff = [this] { return readSystem("PlaySound") == 0; };
    const std::function<bool()> tipsOff = [this] { return readSystem("ShowTip") == 0; };
    const std::function<bool()> autoStart = [this] { return fs::exists(autostartEntryPath()); };
    const struct {
        const char* box;
        const std::function<bool()>& saved;  // the ticked state as the settings keep it
    } boxes[] = {{"SoundCheckBox", soundOff}, {"TipsCheckBox", tipsOff},
                 {"AutoStartCheckBox", autoStart}};
    writeConfig("[System]\nPleaseAR=0\n");
    start();
    for (const Way& way : ways) {
        for (const auto& box : boxes) {
            SCOPED_TRACE(std::string(way.name) + " " + box.box);
            auto* button = child<QAbstractButton>(box.box);
            // Every box starts unticked and each way toggles it twice, leaving it unticked for the
            // next way.
            ASSERT_FALSE(button->isChecked());
            way.toggle(button);
            // The stored state must follow the tick at once, whichever way toggled it.
            EXPECT_TRUE(button->isChecked());
            EXPECT_TRUE(box.saved());
            way.toggle(button);
            EXPECT_FALSE(button->isChecked());
            EXPECT_FALSE(box.saved());
        }
    }
}

TEST_F(MainWindowTest, StoredSwitchAndBoxesComeBackAtStartUp) {
    // Mapped as the option test shows: PlaySound=0 ticks the sound box, ShowTip=1 leaves the tips
    // box clear, and TaskRadioShow=2 selects task two.
    writeConfig("[System]\nTaskRadioShow=2\nPlaySound=0\nShowTip=1\n");
    start();
    EXPECT_TRUE(child<QAbstractButton>("Task2Radio")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>("SoundCheckBox")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>("TipsCheckBox")->isChecked());
    EXPECT_EQ(child<QLabel>("TaskPanelCaption")->text(),
              QStringLiteral("任务状态显示，当前显示  [任务二]"));
}

TEST_F(MainWindowTest, CloseHidesWhileShownAndQuitSavesTheSwitch) {
    start();
    ASSERT_TRUE(form().isVisible());
    // Closing while shown only hides to the tray: the tray icon appears, exitRequested goes to 1
    // and the window is not closed.
    QTest::mouseClick(child<QToolButton>("TitleCloseButton"), Qt::LeftButton);
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().trayIcon().isVisible());
    EXPECT_EQ(program().state().exitRequested, 1);
    EXPECT_FALSE(form().hasClosed());

    // Showing from the tray reverses this: the icon goes and exitRequested returns to 0.
    program().core().commands().run(Command::ShowWindow);
    EXPECT_TRUE(form().isVisible());
    EXPECT_FALSE(form().trayIcon().isVisible());
    EXPECT_EQ(program().state().exitRequested, 0);

    QTest::mouseClick(child<QAbstractButton>("Task2Radio"), Qt::LeftButton);
    // Quit is found by its object name, the one the title-bar menu test lists.
    for (QAction* item : child<QMenu>("TitleBarMenu")->actions())
        if (item->objectName() == QLatin1String("Quit")) item->trigger();
    EXPECT_TRUE(form().hasClosed());
    // Quit saves the task switch, so the click on Task2Radio before it reads back as 2.
    EXPECT_EQ(readSystem("TaskRadioShow"), 2);
}

TEST_F(MainWindowTest, AutorunStartsHiddenInTheTray) {
    start({"/AutoRun"});
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().trayIcon().isVisible());
    // As after the close button, exitRequested is 1 while the window sits hidden in the tray.
    EXPECT_EQ(program().state().exitRequested, 1);
}

TEST_F(MainWindowTest, AHiddenTickLeavesThePanelAloneAndShowingFillsIt) {
    // A once task far in the future, so its countdown text has the day part checked below.
    writeConfig("[System]\nDataFileCreate=Success!\nPleaseAR=0\n"
                "[Task1]\nTaskMode=4\nTaskMode4Date=2099-1-1\nTaskMode4Time=08:00:00\n"
                "RunState=1\n");
    // The lowercase spelling of the argument must also start the window hidden, as the next
    // assertion requires.
    start({"/autorun"});
    ASSERT_FALSE(form().isVisible());
    auto* left = child<QLabel>("OnceTimeLeft");
    // The test overwrites the label so that any write by the hidden tick would show.
    left->setText(QStringLiteral("untouched"));
    program().core().engine().tick();
    EXPECT_EQ(left->text(), QStringLiteral("untouched"));
    // Showing the window refreshes the panel at once, without waiting for another tick.
    form().showMainForm();
    EXPECT_TRUE(left->text().contains(QStringLiteral("天，"))) << left->text().toStdString();
}

// The longest lines a condition task makes, the program's name in the widest letter: the
// status line shows what fits its band, the state before and the action after, and its
// tooltip the whole line before the hint.
TEST_F(MainWindowTest, ALongConditionStatusLineFitsItsBandAndGoesWholeIntoTheTooltip) {
    const std::string widest(200, 'W');
    // One case per kind of condition task, each with extreme values; the first holds 200 W's, too
    // wide for any band, so it must be cut.
    const std::string tasks[] = {
        "TaskMode5Kind=2\nTaskMode5Program=" + widest + "\nTaskMode5Minutes=999\nRunOption=5\n",
        "TaskMode5Kind=2\nTaskMode5Program=渲染渲染渲染渲染渲染渲染渲染渲染.exe\n"
        "TaskMode5Minutes=0\nRunOption=1\n",
        "TaskMode5Kind=3\nTaskMode5Threshold=1000000\nTaskMode5Minutes=999\nRunOption=8\n",
        "TaskMode5Kind=4\nTaskMode5Threshold=100\nTaskMode5Minutes=999\nRunOption=6\n",
    };
    for (const std::string& task : tasks) {
        SCOPED_TRACE(task);
        writeConfig("[System]\nDataFileCreate=Success!\nPleaseAR=0\n[Task1]\nTaskMode=5\n" + task);
        // Each case starts a fresh program over its own config and stops it before the next.
        start();
        auto* line = child<QLabel>("Task1LabelShow");
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width())
            << line->text().toStdString();
        // The label text begins with a space that the tooltip's copy of the line lacks.
        EXPECT_TRUE(line->text().startsWith(QStringLiteral(" 状态：未启动，")));
        const QString hint = QStringLiteral("单击后切换任务显示");
        // An uncut line leaves the tooltip as the hint alone; reaching this branch with the 200-W
        // name fails.
        if (!line->text().contains(QStringLiteral("…"))) {
            EXPECT_EQ(line->toolTip(), hint);
            EXPECT_EQ(task.find(widest), std::string::npos) << "the widest name cannot fit";
            stop();
            continue;
        }
        // A cut line's tooltip holds the whole line first, then the hint on a second line.
        const QStringList tip = line->toolTip().split(QLatin1Char('\n'));
        ASSERT_EQ(tip.size(), 2) << line->toolTip().toStdString();
        EXPECT_EQ(tip[1], hint);
        EXPECT_TRUE(tip[0].startsWith(QStringLiteral("状态：未启动，")));
        // The last two characters match, so the cut falls inside the line and its end, the action,
        // is kept.
        EXPECT_EQ(line->text().right(2), tip[0].right(2));
        // The accessible name is the whole line with the label's leading space, not the cut text.
        EXPECT_EQ(line->accessibleName(), QLatin1Char(' ') + tip[0]);
        stop();
    }
}

QWidget* topLevel(const char* name) {
    // Searches only top-level widgets by object name, giving nullptr while none with that name
    // exists.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

// Each window is built when first opened, and opens as it did when built at start-up:
// modal, over the main window; the run-file list beside the task dialog.
TEST_F(MainWindowTest, OtherWindowsAreBuiltWhenFirstOpened) {
    struct Case {
        const char* name;
        std::function<void(LinuxProgram&)> open;
    };
    const Case cases[] = {
        {"TaskSettingsDialog", [](LinuxProgram& p) { p.openTaskSettings(TaskId::Task1); }},
        {"AdvancedSettingsDialog", [](LinuxProgram& p) { p.openAdvancedSettings(); }},
        {"AboutDialog", [](LinuxProgram& p) { p.openAbout(); }},
    };
    start();
    // None of these windows may exist right after start.
    for (const char* name : {"TaskSettingsDialog", "AdvancedSettingsDialog", "AboutDialog", "RunListWindow"})
        EXPECT_EQ(topLevel(name), nullptr) << name << " built at start-up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString opened;
        QWidget* parent = nullptr;
        // Queued before open(), which blocks in the dialog's modal loop; the lambda records the
        // dialog's name and parent, then closes it so open() returns.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            opened = modal->objectName();
            parent = modal->parentWidget();
            modal->close();
        });
        c.open(program());
        EXPECT_EQ(opened, QLatin1String(c.name));
        EXPECT_EQ(parent, &form());
    }
    QPoint dialogCorner, listPosition;
    int polls = 0;  // outlives the lambda that starts the poll
    // Runs inside the modal loop of the task-two dialog opened below.
    QTimer::singleShot(0, [&] {
        TaskSettingsDialog& dialog = program().taskSettingsDialog();
        dialogCorner = dialog.frameGeometry().topLeft();
        // The list opens after the release has been handled: wait for it, a bounded while.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, [&, poll, dialog = &dialog] {
            QWidget* list = topLevel("RunListWindow");
            // Polls until the list is visible or 200 polls of 5 ms have passed; then it rejects
            // the dialog, which lets openTaskSettings return.
            if ((!list || !list->isVisible()) && ++polls < 200) return;
            poll->deleteLater();
            if (list) listPosition = list->pos();
            if (list) list->close();
            dialog->reject();
        });
        poll->start(5);
        // The action page is shown first so its runexe button can then be clicked.
        for (const char* name : {"ActionPageButton", "runexe"}) {
            auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
    });
    program().openTaskSettings(TaskId::Task2);
    // The main window lies at the top, as on every first start: 102 px above the dialog
    // would be off the screen, so the list keeps only its offset to the right.
    EXPECT_EQ(form().pos(), QPoint(0, 0));
    // Worked example: a dialog at x = 200 puts the list at x = 391 and y = 0.
    EXPECT_LT(dialogCorner.y(), 102);
    EXPECT_EQ(listPosition, QPoint(dialogCorner.x() + 191, 0));
}

TEST_F(MainWindowTest, AFailedFirstWriteIsShownAndTheWindowStillOpens) {
    fs::create_directory(configPath());  // a folder where the file should be
    // Set up before start, since the error box opens during start and blocks it until closed.
    const auto shown = answerNextBox();
    start();
    // The error text must name the path that could not be written.
    EXPECT_TRUE(shown->contains(QString::fromStdString(configPath()))) << shown->toStdString();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(program().state().hotKeyId, 0);  // the later steps did not run
}

}  // namespace
}  // namespace kelvaro::qt
