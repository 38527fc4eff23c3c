/*
 * Builds a LinuxProgram over a fresh sandbox for each test: real POSIX files, clocks, placement
 * store and autostart entries under the sandbox's config home, and fakes for hot keys, power,
 * sound and the rest. A test writes ShutDown.Dat with writeConfig before start, which builds and
 * starts the program; stop destroys it so one test can start again over the files left behind.
 * trayPresent_ is shared with the tray host's probe, and further helpers read stored System keys,
 * find named children of the main window and answer the next modal box.
 */
#pragma once
// The main window as built by the program, on the offscreen platform, over real files in a
// sandbox and fakes of everything else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <fstream>
#include <memory>

#include "app/linux/LinuxProgram.h"
#include "platform/linux/desktop/QtLog.h"
#include "core/settings/IniPlacementStore.h"
#include "fakes/PlatformFakes.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/SystemAwakeClock.h"
#include "platform/linux/system/SystemClock.h"
#include "platform/linux/system/XdgAutostartEntries.h"
#include "support/Sandbox.h"

namespace kelvaro::qt {

class MainWindowTest : public ::testing::Test {
protected:
    // The program is destroyed in the body, before any member, so it is gone before the sandbox
    // holding its files.
    ~MainWindowTest() override { program_.reset(); }

    std::string configPath() const { return sandbox_.app() + "/ShutDown.Dat"; }
    void writeConfig(const std::string& content) { std::ofstream(configPath()) << content; }
    // -99 is the fallback handed to readInteger, distinct from the 0 and 1 the option boxes store.
    int readSystem(const char* key) { return program().config().readInteger("System", key, -99); }
    std::string autostartEntryPath() const {
        return sandbox_.configHome() + "/autostart/VeskSD.desktop";
    }

    // The offscreen platform has no tray; `tray` stands in for a desktop's tray host.
    LinuxProgram& start(std::vector<std::string> arguments = {}, bool tray = true,
                        bool rehearsal = false) {
        test::requireConfinedTo(sandbox_.root());
        program_ = std::make_unique<LinuxProgram>(platform(), sandbox_.configHome(),
                                                  sandbox_.app() + "/kelvaro", arguments,
                                                  arguments, rehearsal);
        trayPresent_ = tray;
        // The probe reads trayPresent_ through this on every call, so a test may change it after
        // start to make the tray host appear or vanish.
        program_->mainWindow().trayHost().setProbe([this] { return trayPresent_; });
        program_->start();
        return *program_;
    }
    LinuxProgram& program() { return *program_; }
    void stop() { program_.reset(); }
    bool trayPresent_ = true;
    // Real files in the sandbox; no bus, no X grab, no sound.
    Platform platform() {
        Platform platform;
        platform.files = std::make_unique<PosixFileSystem>();
        platform.clock = std::make_unique<SystemClock>();
        platform.awakeClock = std::make_unique<SystemAwakeClock>();
        platform.timeEvents = std::make_unique<FakeTimeEvents>();
        platform.settingsWatch = std::make_unique<FakeFileWatch>();
        platform.hotKeys = std::make_unique<FakeHotKeys>();
        // The placement store and the autostart entries both take *platform.files, so files must
        // be set before them.
        platform.placement = std::make_unique<IniPlacementStore>(
            *platform.files, IniPlacementStore::defaultPath(sandbox_.configHome()));
        platform.autostart = std::make_unique<XdgAutostartEntries>(
            *platform.files, XdgAutostartEntries::defaultFolder(sandbox_.configHome()));
        platform.power = std::make_unique<FakePowerControl>();
        platform.launcher = std::make_unique<FakeLauncher>();
        platform.sound = std::make_unique<FakeSoundPlayer>();
        platform.workArea = std::make_unique<FakeWorkArea>();
        platform.restarter = std::make_unique<FakeSelfRestarter>();
        platform.log = std::make_unique<QtLog>();
        return platform;
    }
    MainWindow& form() { return program_->mainWindow(); }
    template <typename T = QWidget>
    T* child(const char* name) {
        T* found = form().findChild<T*>(QString::fromLatin1(name));
        // A missing child fails the test but still returns nullptr, so a caller that goes on must
        // check before dereferencing.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Closes the next modal box and returns its text.
    std::shared_ptr<QString> answerNextBox() {
        // Shared so the caller can read the text after the box is closed and the poll is gone.
        auto text = std::make_shared<QString>();
        // Polling every 10 ms catches a box that opens at an unknown point during the test's next
        // call; the timer deletes itself after closing the first box it finds.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, text] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            *text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
            box->close();
            poll->deleteLater();
        });
        poll->start(10);
        return text;
    }

private:
    test::Sandbox sandbox_{"widget", test::Buses::None};
    std::unique_ptr<LinuxProgram> program_;
};

}  // namespace kelvaro::qt
