/*
 * Tests the task settings dialog against a recording file system, a fake clock and a recording
 * engine. The dialog is opened modally for a task number over a visible main window, and each
 * test's steps run from a zero-delay timer inside the modal loop. The steps find controls by
 * object name, click them, type into them, and send focus, mouse and key events. After the loop
 * the tests read the task's section through the ConfigFile, or compare the shared log, where
 * opening leaves only a "switch N" entry. A test can supply the run-list window through
 * setRunListWindow and watch where it opens.
 */
#include "ui/qt/dialogs/TaskSettingsDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "core/config/Scramble.h"
#include "fakes/FakeClock.h"
#include "support/LinkHover.h"
#include "support/StyledApplication.h"
#include "support/UrlRecorder.h"
#include "ui/qt/dialogs/RunListWindow.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"
#include "unit/settings/tasksettings/RecordingFiles.h"

namespace kelvaro::qt {
namespace {

// The same path is given to the file system and to the ConfigFile, so setFile text is what the
// dialog loads.
const std::string kPath = "/cfg/ShutDown.Dat";

class TaskSettingsDialogTest : public ::testing::Test {
protected:
    TaskSettingsDialogTest() {
        // The clock is fixed so that anything the dialog fills in from the current time is the
        // same on every run.
        clock.set(2026, 12, 13, 9, 30, 0, 250);
        mainWindow.setGeometry(100, 200, 600, 400);
        // The main window is shown at a known rectangle, so the dialog's centring on it can be
        // checked.
        mainWindow.show();
    }

    template <typename T>
    T* child(const char* name) {
        T* found = form.findChild<T*>(name);
        // A missing object records a failure that names it before the caller goes on with nullptr.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Near the left edge: a radio or box takes clicks on its indicator and text only.
    void click(const char* name) {
        QAbstractButton* button = child<QAbstractButton>(name);
        // x = 8 lands on the indicator, at half the button's height.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // Opens the dialog modally and runs the steps while it is showing.
    void whileOpen(int task, const std::function<void()>& steps) {
        // Queued before openForTask enters its modal loop, so the steps run with the dialog
        // showing; reject ends the loop if the steps left it open.
        QTimer::singleShot(0, &form, [&] {
            steps();
            if (form.isVisible()) form.reject();
        });
        form.openForTask(task);
    }
    std::string value(const std::string& key, const std::string& section = "Task1") {
        // "<absent>" tells a key that was never written apart from one written empty.
        return config.readString(section, key, "<absent>");
    }

    RecordingFileSystem files;
    ConfigFile config{files, kPath};
    FakeClock clock;
    ProgramState state;
    // The engine records into the file system's log, so one vector shows engine calls such as
    // "switch 2" together with whatever the file system logs.
    RecordingEngine engine{files.log};
    RecordingMessageView messages;
    QWidget mainWindow;
    TaskSettingsDialog form{config, clock, state, engine, messages, &mainWindow};
};

TEST_F(TaskSettingsDialogTest, OpensOnTheStoredValuesOfTheTask) {
    // Each value selects one control: TaskSetMode=3 opens on the tip page, TaskMode=4 checks
    // OnceRadio, RunOption=5 checks runexe, ShutOption=2 checks waitApplication, and MSGOption=2
    // checks OwnMSGRadio. The message is stored scrambled, with a CRLF line break.
    files.setFile(kPath,
                  "[Task2]\nTaskSetMode=3\nTaskMode=4\nTaskMode4Date=2027-1-5\n"
                  "TaskMode4Time=7:08:09\nRunOption=5\nShutOption=2\nMSGOption=2\nMSGText=" +
                      ScrambleText("<b>一</b>\r\n二") + "\nTimeBeforeTip=123\n");
    whileOpen(2, [&] {
        EXPECT_EQ(form.windowTitle(), "任务二设置");
        const QPoint offset = form.frameGeometry().center() - mainWindow.frameGeometry().center();
        // The frame margins are known only once the dialog has been shown.
        EXPECT_LE(offset.manhattanLength(), 4) << "centred on the main window";
        EXPECT_EQ(form.size(), QSize(437, 213));
        EXPECT_TRUE(child<QWidget>("TipPage")->isVisible());
        // The button of the current page is hidden and TipPageCurrent is shown in its place, while
        // the other page buttons stay visible.
        EXPECT_TRUE(child<QWidget>("TipPageButton")->isHidden());
        EXPECT_TRUE(child<QWidget>("TipPageCurrent")->isVisible());
        EXPECT_TRUE(child<QWidget>("SchedulePageButton")->isVisible());
        EXPECT_TRUE(child<QRadioButton>("OnceRadio")->isChecked());
        EXPECT_FALSE(child<QWidget>("OnceFrame")->isHidden());
        EXPECT_TRUE(child<QWidget>("DailyFrame")->isHidden());
        const auto* date = child<QDateEdit>("OnceDateEdit");
        EXPECT_EQ(date->date(), QDate(2027, 1, 5));
        EXPECT_EQ(date->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
        const auto* time = child<QTimeEdit>("OnceTimeEdit");
        EXPECT_EQ(time->displayFormat(), "HH:mm:ss");
        // The stored "7:08:09" is shown padded as "07:08:09" by the HH:mm:ss format.
        EXPECT_EQ(time->text(), "07:08:09");
        EXPECT_TRUE(child<QRadioButton>("runexe")->isChecked());
        EXPECT_TRUE(child<QRadioButton>("waitApplication")->isChecked());
        EXPECT_TRUE(child<QRadioButton>("OwnMSGRadio")->isChecked());
        // The CRLF stored in the file comes back as a single LF, and the markup stays as plain
        // text.
        EXPECT_EQ(child<QPlainTextEdit>("OwnMSGMemo")->toPlainText(), "<b>一</b>\n二");
        // The stored 123 is shown as it is on opening, even though it exceeds the tip box's bound;
        // clamping happens only on focus loss.
        EXPECT_EQ(child<QSpinBox>("TipTimeEdit")->text(), "123");
        const auto* preview = child<QLabel>("Label10");
        EXPECT_EQ(preview->textFormat(), Qt::PlainText);
        // The preview label is plain text, so markup cannot enter it. It repeats the minute count
        // from the tip box.
        EXPECT_EQ(preview->text(), "系统将在123分钟后运行，请保存好您的工作数据。");
        EXPECT_TRUE(child<QPushButton>("ApplyButton1")->isEnabled());
    });
    EXPECT_EQ(state.taskIdentifier, TaskId::Task2);
    // Opening switches the shared state to the task, and only that switch appears in the log.
    EXPECT_EQ(files.log, std::vector<std::string>{"switch 2"}) << "opening writes nothing";
}

TEST_F(TaskSettingsDialogTest, EditsAppliedThroughTheControlsReachTheFile) {
    whileOpen(1, [&] {
        // With no stored file, the tip box shows the default of 5 minutes.
        EXPECT_EQ(child<QSpinBox>("TipTimeEdit")->text(), "5");
        click("WeeklyRadio");
        EXPECT_TRUE(child<QWidget>("WeeklyFrame")->isVisible());
        child<QTimeEdit>("SunTime")->setTime(QTime(6, 45, 0));
        // Copies Sunday's 06:45 to every day, which is why the Saturday key below holds 06:45:00.
        click("CopySundayButton");
        click("TueCheckBox");
        click("ActionPageButton");
        click("onlytips");
        click("waitApplication");
        click("TipPageButton");
        // Typing in the memo checks OwnMSGRadio without a click on it.
        QTest::keyClicks(child<QPlainTextEdit>("OwnMSGMemo"), "ab");
        EXPECT_TRUE(child<QRadioButton>("OwnMSGRadio")->isChecked());
        click("ApplyButton1");
        EXPECT_FALSE(child<QPushButton>("ApplyButton1")->isEnabled());
        EXPECT_TRUE(form.isVisible()) << "Apply keeps the dialog open";
    });
    // TaskSetMode records the page that was showing when Apply was pressed: the tip page, here 3.
    EXPECT_EQ(value("TaskSetMode"), "3");
    EXPECT_EQ(value("TaskMode"), "2");
    EXPECT_EQ(value("TaskMode2Tue"), "1");
    EXPECT_EQ(value("TaskMode2Sun"), "0");
    EXPECT_EQ(value("TaskMode2SatTime"), "06:45:00");
    EXPECT_EQ(value("RunOption"), "6");
    EXPECT_EQ(value("ShutOption"), "2");
    EXPECT_EQ(value("MSGOption"), "2");
    EXPECT_EQ(UnscrambleText(value("MSGText")), "ab");
    EXPECT_EQ(value("TimeBeforeTip"), "5");
    // Only the chosen weekly mode's keys are written; the daily time was never stored.
    EXPECT_EQ(value("TaskMode1Time"), "<absent>");
}

// The condition frame as a user fills it: the program's line only for a program's end, the
// threshold with its unit only for the quiet kinds.
TEST_F(TaskSettingsDialogTest, TheConditionFrameShowsTheFieldsOfTheChosenKind) {
    whileOpen(1, [&] {
        // Choosing the condition mode shows its frame and hides the daily one.
        click("ConditionRadio");
        EXPECT_TRUE(child<QWidget>("ConditionFrame")->isVisible());
        EXPECT_TRUE(child<QWidget>("DailyFrame")->isHidden());
        auto* kinds = child<QComboBox>("ConditionKindBox");
        // The first kind shows neither the program line nor the threshold.
        EXPECT_EQ(kinds->currentText(), "无人使用（没有键盘和鼠标输入）");
        EXPECT_FALSE(child<QLineEdit>("ConditionProgramEdit")->isVisible());
        EXPECT_FALSE(child<QWidget>("ConditionThresholdEdit")->isVisible());
        kinds->setFocus();
        // One step down shows the program line, and a minute count of 0 is accepted.
        QTest::keyClick(kinds, Qt::Key_Down);
        EXPECT_TRUE(child<QLineEdit>("ConditionProgramEdit")->isVisible());
        QTest::keyClicks(child<QLineEdit>("ConditionProgramEdit"), "ffmpeg");
        auto* minutes = child<QSpinBox>("ConditionMinutesEdit");
        minutes->selectAll();
        QTest::keyClicks(minutes, "0");
        // Two steps down reaches a quiet kind: the program line hides, and the threshold appears
        // with the unit KB/s and the value 20.
        QTest::keyClick(kinds, Qt::Key_Down);
        EXPECT_FALSE(child<QLineEdit>("ConditionProgramEdit")->isVisible());
        EXPECT_TRUE(child<QWidget>("ConditionThresholdEdit")->isVisible());
        EXPECT_EQ(child<QLabel>("ConditionUnit")->text(), "KB/s");
        EXPECT_EQ(child<QSpinBox>("ConditionThresholdEdit")->text(), "20");
        // Going back up to the program kind before Apply means it is stored as kind 2, with its
        // program and minutes and no threshold key.
        QTest::keyClick(kinds, Qt::Key_Up);
        click("ApplyButton1");
        EXPECT_FALSE(child<QPushButton>("ApplyButton1")->isEnabled());
    });
    // Applying raised no message.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(value("TaskMode"), "5");
    EXPECT_EQ(value("TaskMode5Kind"), "2");
    EXPECT_EQ(value("TaskMode5Program"), "ffmpeg");
    EXPECT_EQ(value("TaskMode5Minutes"), "0");
    EXPECT_EQ(value("TaskMode5Threshold"), "<absent>");
}

TEST_F(TaskSettingsDialogTest, OkStaysOpenAfterARefusalAndClosesAfterSuccess) {
    whileOpen(1, [&] {
        click("TipPageButton");
        click("WeeklyRadio");
        // Weekly mode with no day ticked: OK is refused with one message, the dialog stays open,
        // and it moves from the tip page back to the schedule page.
        click("YesButton1");
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(child<QWidget>("SchedulePage")->isVisible()) << "back on the mode page";
        click("MonCheckBox");
        click("YesButton1");
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "您至少要选择一天！");
    EXPECT_EQ(value("TaskMode2Mon"), "1");
    // TaskSetMode is 1 because the schedule page was showing at the successful OK.
    EXPECT_EQ(value("TaskSetMode"), "1");
}

TEST_F(TaskSettingsDialogTest, CancelWritesNothing) {
    whileOpen(1, [&] {
        click("DelayRadio");
        click("NoButton1");
        EXPECT_FALSE(form.isVisible());
    });
    // Cancel leaves only the switch to task 1 in the log, so nothing was written.
    EXPECT_EQ(files.log, std::vector<std::string>{"switch 1"});
}

// Enter confirms wherever the focus is: on the page button or the link that has it when the
// dialog opens, on another button, in a box; the link and the page buttons act only when
// pressed. Escape cancels.
TEST_F(TaskSettingsDialogTest, EnterConfirmsWhereverTheFocusIsAndEscapeCancels) {
    // Records any URL the program asks to open; Enter on the link must not open one.
    test::UrlRecorder browser;
    const struct {
        const char* focus;  // nullptr: where it is when the dialog opens
        Qt::Key key;
        bool written;
    } cases[] = {{nullptr, Qt::Key_Return, true},      {"ActionPageButton", Qt::Key_Return, true},
                 {"LinkLabel", Qt::Key_Enter, true},    {"DailyNowButton", Qt::Key_Return, true},
                 {"DailyTimeEdit", Qt::Key_Return, true}, {"LinkLabel", Qt::Key_Escape, false},
                 {nullptr, Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus ? c.focus : "(as opened)") + " " + std::to_string(c.key));
        // Every case starts from a stored daily time of 07:00:00, so the written value shows
        // whether the key confirmed.
        files.setFile(kPath, "[Task1]\nTaskSetMode=1\nTaskMode=1\nTaskMode1Time=07:00:00\n");
        whileOpen(1, [&] {
            // The dialog is made the active window first, so that focusWidget reports where its
            // focus is and setFocus takes effect.
            QApplication::setActiveWindow(&form);
            QWidget* target = c.focus ? child<QWidget>(c.focus) : QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            target->setFocus();
            EXPECT_EQ(target, QApplication::focusWidget());
            // Whatever has the focus, only YesButton1 may be the default button; that is how Enter
            // reaches OK from other buttons.
            for (QPushButton* button : form.findChildren<QPushButton*>())
                EXPECT_EQ(button->isDefault(), button->objectName() == "YesButton1")
                    << button->objectName().toStdString();
            // A change made just before the key, so the saved time shows whether the key
            // confirmed.
            child<QTimeEdit>("DailyTimeEdit")->setTime(QTime(8, 15, 0));
            QTest::keyClick(target, c.key);
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(value("TaskMode1Time"), c.written ? "08:15:00" : "07:00:00");
        // Enter on the link confirmed the dialog; it did not open the link.
        EXPECT_TRUE(browser.opened.isEmpty());
    }
}

// Under the program's style sheet every spin box's buttons carry an arrow: a white
// triangle pointing up in the upper button and down in the lower one.
TEST_F(TaskSettingsDialogTest, SpinBoxButtonsShowArrows) {
    test::StyledApplication styled;
    // Without the program's style sheet the check would mean nothing, so the test stops.
    ASSERT_TRUE(styled.styled());
    // The white pixels of each row of a button, top to bottom.
    const auto whiteRows = [](const QImage& image, const QRect& button) {
        std::vector<int> rows;
        for (int y = button.top(); y <= button.bottom(); ++y) {
            int white = 0;
            for (int x = button.left(); x <= button.right(); ++x)
                white += image.pixelColor(x, y).lightness() > 235 ? 1 : 0;
            if (white > 0) rows.push_back(white);
        }
        return rows;
    };
    whileOpen(1, [&] {
        for (const char* name : {"DelayMinutesEdit", "TipTimeEdit", "DailyTimeEdit", "MonTime"}) {
            SCOPED_TRACE(name);
            auto* box = child<QAbstractSpinBox>(name);
            // Some of these boxes may be disabled for modes that are not chosen; each is enabled
            // so that it is drawn the same way.
            box->setEnabled(true);
            const QImage image = box->grab().toImage();
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            // The option is filled with both steps enabled, so subControlRect gives the same
            // button rectangles the style draws.
            option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                          QStyle::SC_SpinBoxUp, box);
            const QRect down = box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                            QStyle::SC_SpinBoxDown, box);
            ASSERT_GE(up.width(), 12);
            const std::vector<int> upRows = whiteRows(image, up);
            const std::vector<int> downRows = whiteRows(image, down);
            ASSERT_GE(upRows.size(), 3u) << "no arrow in the upper button";
            ASSERT_GE(downRows.size(), 3u) << "no arrow in the lower button";
            // An upward triangle widens toward its base: fewer white pixels in its top row than in
            // its bottom row. A downward one is the reverse.
            EXPECT_LT(upRows.front(), upRows.back()) << "pointing up";
            EXPECT_GT(downRows.front(), downRows.back()) << "pointing down";
        }
    });
}

TEST_F(TaskSettingsDialogTest, SleepAndLockDisableTheCloseModeFrameAtOnce) {
    // With this power support, the hibernate radio must be disabled with a tooltip while suspend
    // stays enabled.
    form.logic().setPowerSupport([] { return PowerSupport{true, false}; });
    whileOpen(1, [&] {
        click("ActionPageButton");
        QWidget* frame = child<QWidget>("CloseModeFrame");
        for (const char* name : {"suspend", "lockScreen"}) {
            // Suspend and lock disable the close-mode frame on the click itself, and rest enables
            // it again.
            click(name);
            EXPECT_FALSE(frame->isEnabled()) << name;
            click("rest");
            EXPECT_TRUE(frame->isEnabled()) << name;
        }
        auto* hibernate = child<QRadioButton>("hibernate");
        EXPECT_FALSE(hibernate->isEnabled());
        EXPECT_EQ(hibernate->toolTip(), "此计算机不支持休眠");
        EXPECT_TRUE(child<QRadioButton>("suspend")->isEnabled());
        click("lockScreen");
        click("ApplyButton1");
    });
    // The last choice, lock screen, is stored as RunOption 10.
    EXPECT_EQ(value("RunOption"), "10");
}

TEST_F(TaskSettingsDialogTest, CloseModeRadiosFollowMouseMovesOverTheActionPage) {
    whileOpen(1, [&] {
        click("ActionPageButton");
        click("onlytips");
        auto* force = child<QRadioButton>("closeApplication");
        // Selecting onlytips alone leaves the close-mode radios as they were; they update only
        // when the mouse moves over the action page.
        EXPECT_TRUE(force->isEnabled()) << "selecting alone changes nothing";
        QWidget* panel = child<QWidget>("ActionPage");
        // A move with no button pressed, sent straight to the page, stands in for the pointer
        // passing over it.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &move);
        EXPECT_FALSE(force->isEnabled());
        // With onlytips chosen, the move disables both close-mode radios.
        EXPECT_FALSE(child<QRadioButton>("waitApplication")->isEnabled());
        click("rest");
        QCoreApplication::sendEvent(panel, &move);
        // After choosing rest, the same move enables them again.
        EXPECT_TRUE(force->isEnabled());
    });
}

TEST_F(TaskSettingsDialogTest, MemoHoldsSixtyChineseCharacters) {
    whileOpen(1, [&] {
        auto* memo = child<QPlainTextEdit>("OwnMSGMemo");
        // Seventy CJK characters inserted at once are cut to sixty, and the memo's radio gets
        // checked as it does when typing.
        memo->insertPlainText(QString(70, QChar(0x5B57)));  // a paste
        EXPECT_EQ(memo->toPlainText(), QString(60, QChar(0x5B57)));
        EXPECT_TRUE(child<QRadioButton>("OwnMSGRadio")->isChecked());
        memo->clear();
        QTest::keyClicks(memo, QString(118, 'a'));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "bc");
        // 118 letters plus a line break, which counts as two, fill the same limit as 60 CJK
        // characters, so "bc" is refused.
        EXPECT_EQ(memo->toPlainText(), QString(118, 'a') + "\n") << "CR LF counts two";
    });
}

TEST_F(TaskSettingsDialogTest, TheLinkIsRedOnlyUnderTheMouse) {
    whileOpen(1, [&] {
        auto* link = child<QPushButton>("LinkLabel");
        EXPECT_EQ(link->text(), "免费软件，欢迎访问作者网站");
        EXPECT_EQ(redPixels(*link), 0);
        link->setFocus();
        // Focus alone does not turn the link red.
        EXPECT_EQ(redPixels(*link), 0);
        moveMouseOnto(*link);
        EXPECT_GT(redPixels(*link), 0);
        moveMouseAway(*link);
        EXPECT_EQ(redPixels(*link), 0);
    });
}

TEST_F(TaskSettingsDialogTest, ANumberOutsideTheRangeBecomesTheNearestBoundWhenTheBoxLosesFocus) {
    struct Case {
        const char* box;
        const char* stored;
        const char* typed;  // nullptr: the stored text stays
        const char* after;
    };
    // The tip box holds 1 to 59 and the delay box 1 to 99. Out-of-range numbers, whether typed or
    // stored (123, 250), become the nearest bound on focus loss. In-range text such as "05", and
    // an empty box, keep their text as typed.
    const Case cases[] = {
        {"TipTimeEdit", "5", "0", "1"},     {"DelayMinutesEdit", "5", "0", "1"},
        {"TipTimeEdit", "123", nullptr, "59"}, {"DelayMinutesEdit", "250", nullptr, "99"},
        {"TipTimeEdit", "5", "59", "59"},   {"DelayMinutesEdit", "7", "99", "99"},
        {"TipTimeEdit", "5", "05", "05"},   {"DelayMinutesEdit", "7", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.stored + " " + (c.typed ? c.typed : "-"));
        // The same stored value goes to both minute keys, and TaskMode=3 picks the mode that the
        // delay box belongs to.
        files.setFile(kPath, std::string("[Task1]\nTaskMode=3\nTimeBeforeTip=") + c.stored +
                                 "\nTaskMode3Time=" + c.stored + "\n");
        whileOpen(1, [&] {
            auto* box = child<QSpinBox>(c.box);
            EXPECT_EQ(box->text(), c.stored);
            if (c.typed) {
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, c.typed);
                EXPECT_EQ(box->text(), c.typed);
            }
            // A focus-out event is sent directly, so no other widget has to take the focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(box, &out);
            EXPECT_EQ(box->text(), c.after);
            if (std::string(c.box) == "TipTimeEdit") {
                // The preview follows the text the tip box ends with after focus loss.
                EXPECT_EQ(child<QLabel>("Label10")->text(),
                          QString("系统将在%1分钟后关机，请保存好您的工作数据。").arg(c.after));
            }
        });
    }
}

TEST_F(TaskSettingsDialogTest, EveryTextChangeOfAMinuteBoxCountsAndIsWrittenAsItStands) {
    struct Case {
        const char* box;
        const char* typed;  // over the stored "5"; "" empties the box
        const char* key;
        const char* preview;  // nullptr: the box has no preview
    };
    const Case cases[] = {
        {"TipTimeEdit", "05", "TimeBeforeTip", "系统将在05分钟后关机，请保存好您的工作数据。"},
        {"TipTimeEdit", "", "TimeBeforeTip", "系统将在分钟后关机，请保存好您的工作数据。"},
        {"DelayMinutesEdit", "05", "TaskMode3Time", nullptr},
        {"DelayMinutesEdit", "", "TaskMode3Time", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.typed + "'");
        files.setFile(kPath, "[Task1]\nTaskMode=3\nTimeBeforeTip=5\nTaskMode3Time=5\n");
        whileOpen(1, [&] {
            auto* apply = child<QPushButton>("ApplyButton1");
            // Applying first disables the button, so its re-enabling shows that the typed change
            // counted.
            apply->click();
            ASSERT_FALSE(apply->isEnabled());
            auto* box = child<QSpinBox>(c.box);
            box->selectAll();
            if (*c.typed) {
                QTest::keyClicks(box, c.typed);
            } else {
                QTest::keyClick(box, Qt::Key_Backspace);
            }
            // Typing "05" over the selection, or erasing it, leaves exactly that text in the box.
            EXPECT_EQ(box->text(), c.typed);
            EXPECT_TRUE(apply->isEnabled());
            if (c.preview) EXPECT_EQ(child<QLabel>("Label10")->text(), c.preview);
            apply->click();  // the focus stays in the box, and so does its text
        });
        // The key holds the text as it stood, "05" or empty, not a number parsed from it.
        EXPECT_EQ(value(c.key), c.typed);
    }
}

// A mouse release over the radio opens the list; Space on the focused radio is its keyboard twin.
TEST_F(TaskSettingsDialogTest, RunexeReleaseOrSpaceOpensTheRunListBesideTheDialog) {
    // Parented to the dialog and handed over through the factory, so the test holds the very
    // window the dialog opens.
    RunListWindow runList(config, state, messages, &form);
    form.setRunListWindow([&]() -> RunListWindow& { return runList; });
    // Only Task2 has a list, one entry, so the count below shows which task's list opened.
    files.setFile(kPath, "[Task2]\nFileCount=1\nFilePath1=" + ScrambleText("/bin/true") + "\n");
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"mouse", [&] { click("runexe"); }},
        {"Space",
         [&] {
             auto* radio = child<QRadioButton>("runexe");
             radio->setFocus();
             QTest::keyClick(radio, Qt::Key_Space);
         }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        QPoint listPosition;
        int listEntries = -1;
        // The list opens after the release has been handled: wait for it, a bounded while.
        int polls = 0;
        // Re-arms itself every 5 ms until the list shows, at most 200 times. It then records the
        // list's position and entry count, and rejects the list so that its modal loop ends.
        std::function<void()> whenListShows = [&] {
            if (!runList.isVisible() && ++polls < 200) {
                QTimer::singleShot(5, &runList, whenListShows);
                return;
            }
            listPosition = runList.pos();
            listEntries = runList.findChild<QListWidget*>("FileList")->count();
            runList.reject();
        };
        whileOpen(2, [&] {
            // Queued before the release, so the poll is already waiting when the list's loop
            // starts.
            QTimer::singleShot(0, &runList, whenListShows);
            click("ActionPageButton");
            open();
            QCoreApplication::processEvents();
            EXPECT_TRUE(child<QRadioButton>("runexe")->isChecked());
        });
        EXPECT_LT(polls, 200) << "the list never showed";
        // The same (191, -102) offset from the dialog's frame corner that the run-list tests use.
        EXPECT_EQ(listPosition, form.frameGeometry().topLeft() + QPoint(191, -102));
        EXPECT_EQ(listEntries, 1) << "the list of the task being edited";
    }
}

}  // namespace
}  // namespace kelvaro::qt
