// The main window and the tray: the tooltip, and hiding with a tray host or without one.
#include <gtest/gtest.h>

#include <QToolButton>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "MainWindowFixture.h"
#include "support/LogCapture.h"

namespace kelvaro::qt {
namespace {

namespace fs = std::filesystem;

TEST_F(MainWindowTest, TheTrayToolTipNamesTheShownTaskItsActionAndTimeLeft) {
    writeConfig("[Task1]\nTaskMode=1\nTaskMode1Time=00:00:00\nRunOption=2\n");
    start();
    EXPECT_EQ(form().trayIcon().toolTip(), QStringLiteral("Kelvaro Ver 2.0"));
    QTest::mouseClick(child<QAbstractButton>("Task1StartButton"), Qt::LeftButton);
    program().core().commands().run(Command::Tick);
    EXPECT_TRUE(form().trayIcon().toolTip().startsWith(
        QStringLiteral("Kelvaro Ver 2.0\n任务一：重启\n剩余时间：")))
        << form().trayIcon().toolTip().toStdString();
    QTest::mouseClick(child<QAbstractButton>("Task1StopButton"), Qt::LeftButton);
    program().core().commands().run(Command::Tick);
    EXPECT_EQ(form().trayIcon().toolTip(), QStringLiteral("Kelvaro Ver 2.0\n任务一：重启"));
}

// On a first start no task is set: the tooltip names no action until one is, started or not.
TEST_F(MainWindowTest, TheTrayToolTipOfAnUnsetTaskNamesNoAction) {
    writeConfig("[Task1]\nRunOption=1\n");
    start();
    program().core().commands().run(Command::Tick);
    EXPECT_EQ(form().trayIcon().toolTip(), QStringLiteral("Kelvaro Ver 2.0\n任务一：未设置"));
    writeConfig("[Task1]\nTaskMode=1\nTaskMode1Time=00:00:00\nRunOption=2\n");
    program().core().commands().run(Command::Tick);
    EXPECT_EQ(form().trayIcon().toolTip(), QStringLiteral("Kelvaro Ver 2.0\n任务一：重启"));
}

// What the user hovers over in the tray says that nothing will really be switched off, from
// the start and through the ticks that write the tooltip anew.
TEST_F(MainWindowTest, ARehearsalsTrayToolTipKeepsItsMarkThroughTheTicks) {
    writeConfig("[Task1]\nTaskMode=1\nTaskMode1Time=00:00:00\nRunOption=1\nRunState=1\n");
    start({}, true, true);
    const QString mark = QStringLiteral("Kelvaro Ver 2.0（演习：关机等操作只提示，不执行）");
    EXPECT_EQ(form().trayIcon().toolTip(), mark);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kelvaro Ver 2.0（演习）"));
    for (int tick = 0; tick < 3; ++tick) {
        program().core().commands().run(Command::Tick);
        EXPECT_TRUE(form().trayIcon().toolTip().startsWith(mark + QStringLiteral("\n任务一：关机\n剩余时间：")))
            << form().trayIcon().toolTip().toStdString();
    }
    QTest::mouseClick(child<QAbstractButton>("Task1StopButton"), Qt::LeftButton);
    program().core().commands().run(Command::Tick);
    EXPECT_EQ(form().trayIcon().toolTip(), mark + QStringLiteral("\n任务一：关机"));
}

// The boxes on screen that tell of the missing tray.
int noTrayBoxes() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(top);
        if (!box) continue;
        auto* text = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        if (box->isVisible() && text && text->text().contains(QStringLiteral("没有系统托盘")))
            ++count;
    }
    return count;
}

TEST_F(MainWindowTest, WithoutATrayHidingMinimisesAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"autorun", {"/autorun"}, [] {}},
        {"close button", {},
         [this] { QTest::mouseClick(child<QToolButton>("TitleCloseButton"), Qt::LeftButton); }},
        {"menu", {}, [this] { child<QMenu>("TitleBarMenu")->actions()[0]->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(configPath());
        start(c.arguments, false);
        c.hide();
        EXPECT_TRUE(form().isVisible());
        EXPECT_TRUE(form().isMinimized());
        EXPECT_FALSE(form().trayIcon().isVisible());
        EXPECT_EQ(program().state().exitRequested, 1);
        EXPECT_EQ(readSystem("NoTrayTold"), 1);
        EXPECT_EQ(noTrayBoxes(), 1);

        form().showNormal();  // the taskbar button
        EXPECT_EQ(program().state().exitRequested, 0);
        QTest::mouseClick(child<QToolButton>("TitleCloseButton"), Qt::LeftButton);
        EXPECT_TRUE(form().isMinimized());
        EXPECT_EQ(program().state().exitRequested, 1);
        EXPECT_EQ(noTrayBoxes(), 1);  // told once
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(top)) top->close();
        stop();
    }
}

// The desktop tells when a tray comes or goes: hidden, the program is not woken every few
// seconds to ask (the next wake-up is the planner's alone).
TEST_F(MainWindowTest, HiddenTheTrayHostIsNotAskedForEveryFewSeconds) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray);
        start({"/autorun"}, tray);
        EXPECT_FALSE(form().isVisible() && !form().isMinimized());
        EXPECT_FALSE(form().trayHost().isAsking());
        stop();
    }
}

TEST_F(MainWindowTest, ATrayAppearingLaterTakesTheWindowAndGoingAwayGivesItBack) {
    start({"/autorun"}, false);
    ASSERT_TRUE(form().isMinimized());
    trayPresent_ = true;
    form().trayHost().poll();
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().trayIcon().isVisible());

    trayPresent_ = false;
    form().trayHost().poll();
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().isMinimized());
    EXPECT_FALSE(form().trayIcon().isVisible());
    EXPECT_EQ(program().state().exitRequested, 1);
}

// The application's last save has no event loop left to show a box in: it is logged, and no
// exception runs through Qt's frames.
TEST_F(MainWindowTest, AFailedSaveAtTheApplicationsQuitIsLogged) {
    start();
    fs::remove(configPath());
    fs::create_directory(configPath());  // every write now fails
    test::LogCapture log;
    EXPECT_NO_THROW(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                              Qt::DirectConnection));
    const auto lines = log.matching("kelvaro.platform", "settings not saved at exit");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(configPath()), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kelvaro::qt
