// The Windows composition over fakes of the system's services, with the real Run key of the
// tests' private prefix: what the main window's controls reach.
#include "app/windows/WindowsProgram.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "app/windows/WindowsConfigPath.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/PlatformFakes.h"
#include "platform/windows/RunKeyAutostartEntries.h"
#include "platform/windows/WindowsFolders.h"

namespace kelvaro {
namespace {

class MemoryPlacementStore : public PlacementStore {
public:
    // operator[] creates an empty entry for a key it has never seen, so openKey returns an empty
    // set of values rather than nullopt.
    std::optional<StoredValues> openKey(const std::string& keyPath) override { return keys_[keyPath]; }
    bool writeValues(const std::string& keyPath, const StoredValues& values) override {
        // Merges the values into those already under the key and always reports success.
        for (const auto& [name, value] : values) keys_[keyPath][name] = value;
        return true;
    }

private:
    std::map<std::string, StoredValues> keys_;
};

class WindowsProgramTest : public testing::Test {
protected:
    WindowsProgramTest() {
        // Removes the Run value, which this test's prefix shares with the real registry, so the
        // autostart box starts unchecked.
        RunKeyAutostartEntries().DeleteRunValue(kRunValueName);
        // Resolves the settings path from the executable folder and the given data folder, then
        // seeds that file in memory before start() moves the file system away.
        configPath_ = windowsConfigPath(executableFolder(), *files_, "C:\\appdata");
        files_->setFile(configPath_, "[System]\r\nPleaseAR=0\r\n");
    }
    ~WindowsProgramTest() override {
        // The program is destroyed first, and the Run value is removed after it.
        program_.reset();
        RunKeyAutostartEntries().DeleteRunValue(kRunValueName);
    }

    WindowsProgram& start() {
        Platform platform;
        // The file system is moved into the platform, so files_ is empty afterwards and can no
        // longer be seeded.
        platform.files = std::move(files_);
        auto clock = std::make_unique<FakeClock>(encodeDateTime({2026, 12, 13, 9, 30, 0, 0}));
        // The relay takes a reference to the clock. Moving the unique_ptr leaves the clock at the
        // same address, so the reference stays valid.
        platform.awakeClock = std::make_unique<AwakeRelay>(*clock);
        platform.clock = std::move(clock);
        platform.timeEvents = std::make_unique<FakeTimeEvents>();
        platform.settingsWatch = std::make_unique<FakeFileWatch>();
        platform.hotKeys = std::make_unique<FakeHotKeys>();
        platform.placement = std::make_unique<MemoryPlacementStore>();
        // The only real system service here: the box's state is checked against the actual Run
        // key.
        platform.autostart = std::make_unique<RunKeyAutostartEntries>();
        platform.power = std::make_unique<FakePowerControl>();
        platform.launcher = std::make_unique<FakeLauncher>();
        platform.sound = std::make_unique<FakeSoundPlayer>();
        platform.workArea = std::make_unique<FakeWorkArea>();
        platform.restarter = std::make_unique<FakeSelfRestarter>();
        platform.log = std::make_unique<FakeLog>();
        program_ = std::make_unique<WindowsProgram>(std::move(platform), "C:\\appdata",
                                                    executableFolder() + "\\kelvaro.exe",
                                                    std::vector<std::string>{});
        program_->start();
        return *program_;
    }
    int readSystem(const char* key) {
        // -99 stands for a key that was never written.
        return program_->core().config().readInteger("System", key, -99);
    }
    HWND box(Command command) {
        // Each command's control id is 100 plus the command's value.
        return GetDlgItem(program_->mainWindowHandle(), 100 + static_cast<int>(command));
    }

    std::unique_ptr<MemoryFileSystem> files_ = std::make_unique<MemoryFileSystem>();
    std::string configPath_;
    std::unique_ptr<WindowsProgram> program_;
};

// IAccessible's interface id, spelt out: liboleacc and libuuid both define IID_IAccessible.
constexpr IID kAccessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// What an assistive technology does: the check box's default action through MSAA.
HRESULT defaultAction(HWND box) {
    IAccessible* access = nullptr;
    HRESULT result = AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT),
                                                kAccessibleId, reinterpret_cast<void**>(&access));
    // A call that reports success but returns no object is turned into E_FAIL.
    if (FAILED(result) || access == nullptr) return FAILED(result) ? result : E_FAIL;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // CHILDID_SELF aims the action at the button itself rather than at a child element.
    self.lVal = CHILDID_SELF;
    result = access->accDoDefaultAction(self);
    // Releases the reference that AccessibleObjectFromWindow returned.
    access->Release();
    return result;
}

// Every toggle of a box saves, whether a click, the keyboard or an assistive technology's
// default action (BM_CLICK on Windows) toggled it.
TEST_F(WindowsProgramTest, OptionBoxesSaveHoweverTheyAreToggled) {
    // MSAA calls need COM initialised on this thread.
    CoInitialize(nullptr);
    start();
    struct Way {
        const char* name;
        std::function<bool(HWND)> toggle;  // false: this system cannot toggle the box so
    };
    const Way ways[] = {
        {"BM_CLICK", [](HWND box) { return SendMessageW(box, BM_CLICK, 0, 0) == 0; }},
        {"Space",
         [](HWND box) {
             SetFocus(box);
             SendMessageW(box, WM_KEYDOWN, VK_SPACE, 0);
             SendMessageW(box, WM_KEYUP, VK_SPACE, 0xC0000001);
             return true;
         }},
        {"MSAA default action", [](HWND box) { return defaultAction(box) == S_OK; }},
    };
    const std::function<bool()> soundOff = [&] { return readSystem("PlaySound") == 0; };
    const std::function<bool()> tipsOff = [&] { return readSystem("ShowTip") == 0; };
    const std::function<bool()> autoStart = [] {
        return RunKeyAutostartEntries().RunValueExists(kRunValueName);
    };
    const struct {
        Command command;
        const std::function<bool()>& saved;
    } boxes[] = {{Command::SoundBoxToggled, soundOff},
                 {Command::TipsBoxToggled, tipsOff},
                 {Command::AutoStartBoxToggled, autoStart}};
    for (const Way& way : ways) {
        for (const auto& entry : boxes) {
            SCOPED_TRACE(std::string(way.name) + " " + std::string(commandName(entry.command)));
            const HWND control = box(entry.command);
            // Each box is toggled on and then off again, so every way starts from unchecked.
            ASSERT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_UNCHECKED);
            if (!way.toggle(control)) {
                // Wine's oleacc has no default action for a button; Windows' is BM_CLICK.
                std::cout << way.name << " is not offered here\n";
                // If a way cannot toggle one box, the rest of that way's boxes are skipped too.
                break;
            }
            EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_CHECKED);
            // Checking the sound or tips box stores 0 for its key, while checking autostart
            // creates the Run value.
            EXPECT_TRUE(entry.saved());
            way.toggle(control);
            EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_UNCHECKED);
            EXPECT_FALSE(entry.saved());
        }
    }
    CoUninitialize();
}

void deliverPostedMessages() {
    MSG message;
    // Dispatches everything already queued, so activation and focus messages take effect before
    // the checks.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Inside the tray menu's own loop: the keyboard picks its first item, "显示程序".
void CALLBACK chooseFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
    // Killed first, so the callback runs once.
    KillTimer(nullptr, timer);
    const HWND owner = GetForegroundWindow();
    // While the tray menu runs its loop, the posted Down and Enter go to the foreground window
    // that owns it.
    PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(owner, WM_KEYDOWN, VK_RETURN, 0);
}

// "显示程序" from the tray menu shows the hidden window and activates it, as a click on the
// icon does: the window takes the keyboard (Alt+Space opens its window menu) and its taskbar
// button comes back.
TEST_F(WindowsProgramTest, ShowFromTheTrayMenuActivatesTheWindowAsAClickOnTheIconDoes) {
    start();
    const HWND main = program_->mainWindowHandle();
    const HWND other = CreateWindowExW(0, L"STATIC", L"另一个程序", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       500, 400, 300, 200, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    const struct {
        const char* name;
        std::function<void()> ask;
    } ways[] = {
        {"a click on the icon",
         [&] { SendMessageW(main, win32::MainWindow::kTrayMessage, 0, WM_LBUTTONUP); }},
        {"the menu's 显示程序",
         [&] {
             // The timer is set before the SendMessage because the right-button release enters the
             // menu loop and blocks until the menu closes; the timer fires from within that loop.
             SetTimer(nullptr, 0, 50, chooseFirstItem);
             SendMessageW(main, win32::MainWindow::kTrayMessage, 0, WM_RBUTTONUP);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        program_->core().commands().run(Command::HideToTray);
        ASSERT_FALSE(IsWindowVisible(main));
        // Another window is brought to the front first, so the checks below prove that the main
        // window took the activation back.
        SetForegroundWindow(other);
        deliverPostedMessages();
        ASSERT_EQ(GetForegroundWindow(), other);
        way.ask();
        deliverPostedMessages();
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_EQ(GetForegroundWindow(), main);
        EXPECT_EQ(GetActiveWindow(), main);
        // WS_EX_APPWINDOW on the shown window is what gives it a taskbar button.
        EXPECT_NE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "a taskbar button";
    }
    DestroyWindow(other);
}

}  // namespace
}  // namespace kelvaro
