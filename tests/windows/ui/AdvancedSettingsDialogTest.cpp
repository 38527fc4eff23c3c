// The advanced settings dialog on Windows, driven through its real controls while it runs
// modally: what it writes, what it registers, what it refuses.
#include "ui/win32/AdvancedSettingsDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config/Scramble.h"
#include "core/settings/DialogKeys.h"
#include "platform/windows/WideText.h"
#include "platform/windows/Win32HotKeys.h"
#include "platform/windows/WindowsFileSystem.h"
#include "windows/support/ScratchFolder.h"
#include "windows/ui/DpiSteps.h"

namespace kelvaro::win32 {
namespace {

// Registers for real (Ctrl+Alt+F5 stays Windows' own answer) and records each call.
struct RecordingHotKeys : Win32HotKeys {
    // Each call is kept as "id modifiers key" in decimal and in call order, so a test can compare
    // the whole sequence at once.
    std::vector<std::string> calls;
    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override {
        calls.push_back(std::to_string(id) + " " + std::to_string(modifiers) + " " +
                        std::to_string(virtualKey));
        // The real registration still happens; the fixture's destructor unregisters id 9527 again.
        return Win32HotKeys::registerHotKey(id, modifiers, virtualKey);
    }
};

// Runs `step` from the dialog's own message loop, once it is up.
std::function<void()> pendingStep;
void CALLBACK runPendingStep(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // Moving the step out before calling it lets a step schedule a nested one. This file uses that
    // to answer message boxes and file choosers, which run their own modal loops.
    const auto step = std::move(pendingStep);
    pendingStep = nullptr;
    if (step) step();
}
void whileOpen(std::function<void()> step) {
    pendingStep = std::move(step);
    // The timer belongs to the thread, so its tick is dispatched by whichever modal loop runs at
    // that moment: the dialog's, a message box's or the file chooser's.
    SetTimer(nullptr, 0, 10, runPendingStep);
}

std::wstring textOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// The message box the dialog shows over itself, if one is up.
HWND messageBox() {
    // Finds the first top-level window of the message-box class; the tests rely on the dialog's
    // box being the only such window up.
    return FindWindowW(kMessageBoxClass, nullptr);
}
std::wstring messageBoxText(HWND box) {
    std::wstring all;
    // Joins the texts of all children, the prompt and the buttons, each followed by "|", so a test
    // can search the whole box for a phrase.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        all += textOf(child) + L"|";
    return all;
}

class AdvancedSettingsDialogTest : public testing::Test {
protected:
    AdvancedSettingsDialogTest() {
        // A fixed id, unregistered in the destructor, so one test's registration cannot block the
        // next.
        state.hotKeyId = 9527;
        ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
    }
    ~AdvancedSettingsDialogTest() override {
        hotKeys.unregisterHotKey(9527);
        DestroyWindow(mainWindow);
    }
    HWND control(AdvancedControl id) const { return dialog.control(id); }
    void click(AdvancedControl id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }
    bool checked(AdvancedControl id) const {
        return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void type(AdvancedControl id, const std::wstring& text) const {
        for (const wchar_t c : text) SendMessageW(control(id), WM_CHAR, c, 0);
    }
    // As the hot-key control does when the user presses a combination.
    void pressHotKey(WORD controlWord) const {
        // HKM_SETHOTKEY does not notify the parent, so the EN_CHANGE that a user's key press
        // produces is sent here by hand.
        SendMessageW(control(kHotKeyEdit), HKM_SETHOTKEY, controlWord, 0);
        SendMessageW(dialog.window(), WM_COMMAND, MAKEWPARAM(kHotKeyEdit, EN_CHANGE),
                     reinterpret_cast<LPARAM>(control(kHotKeyEdit)));
    }
    // A default of -1 means "absent from [System]", so a test can tell "never written" from a
    // stored 0.
    int readInt(const char* key) { return config.readInteger("System", key, -1); }

    ScratchFolder folder;
    WindowsFileSystem files;
    std::string configPath = folder.file(L"ShutDown.Dat");
    // Reads and writes the scratch ShutDown.Dat through the same file system object the dialog
    // uses.
    ConfigFile config{files, configPath};
    RecordingHotKeys hotKeys;
    ProgramState state;
    HWND mainWindow = CreateWindowExW(0, L"STATIC", L"主窗口", WS_OVERLAPPEDWINDOW, 100, 100, 611,
                                      338, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Built last, because it takes the config, files, hot keys, state and owner above, which must
    // already exist.
    AdvancedSettingsDialog dialog{config, files, hotKeys, state, mainWindow};
};

TEST_F(AdvancedSettingsDialogTest, CaptionSizeTextsAndPlaceCentredOnTheMainWindow) {
    RECT client{};
    GetClientRect(dialog.window(), &client);
    EXPECT_EQ(client.right, 360);
    EXPECT_EQ(client.bottom, 194);
    EXPECT_EQ(textOf(dialog.window()), L"高级设置");
    const std::pair<AdvancedControl, const wchar_t*> texts[] = {
        {kDefaultSound, L"启用默认的声音提示"}, {kOwnSound, L"自定义声音"},
        {kOpenSoundPath, L"?"}, {kTrayIcoCheckBox, L"软件最小化到托盘时隐藏托盘内的图标"},
        {kDefaultHotKey, L"启用默认的热键"}, {kHotKeyLabel, L"Alt + F1"},
        {kOwnHotKey, L"启用自定义热键"}, {kFreewareLink, L"免费软件，欢迎访问作者网站"},
        {kYesButton, L"确定"}, {kCloseButton, L"取消"},
    };
    // "<< id" prints the control's number when a text differs.
    for (const auto& [id, text] : texts) EXPECT_EQ(textOf(control(id)), text) << id;
    RECT small{};
    GetWindowRect(control(kOpenSoundPath), &small);
    // The "?" button must be exactly 17 by 17 pixels.
    EXPECT_EQ(small.right - small.left, 17);
    EXPECT_EQ(small.bottom - small.top, 17);

    bool ownerDisabled = false;
    RECT owner{}, shown{};
    whileOpen([&] {
        ownerDisabled = !IsWindowEnabled(mainWindow);
        GetWindowRect(dialog.window(), &shown);
        click(kCloseButton);
    });
    // Cancel ends showModal. The owner is checked as disabled while the dialog was up and enabled
    // again afterwards.
    dialog.showModal();
    GetWindowRect(mainWindow, &owner);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_FALSE(IsWindowVisible(dialog.window()));
    EXPECT_LE(std::abs((shown.left + shown.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((shown.top + shown.bottom) - (owner.top + owner.bottom)), 1);
}

TEST_F(AdvancedSettingsDialogTest, ShowFillsTheControlsFromTheFileWithoutRunningHandlers) {
    const std::string sound = folder.file(L"叮 咚.wav");
    // The path is stored scrambled. The checks below trace the numbers: SoundOption=1 selects the
    // default sound and HotKey=1 the default hot key.
    files.writeFileAtomic(configPath, "[System]\nSoundPath=" + ScrambleText(sound) +
                                          "\nSoundOption=1\nTrayicon=0\nHotKey=1\nHotKeyValue=49268\n");
    whileOpen([&] {
        EXPECT_EQ(dialog.soundPath(), sound);
        EXPECT_TRUE(checked(kDefaultSound));
        EXPECT_FALSE(checked(kOwnSound));
        // Trayicon=0 shows as a checked box, so the file holds the opposite of the check mark.
        EXPECT_TRUE(checked(kTrayIcoCheckBox));
        EXPECT_EQ(dialog.hotKeyValue(), 49268);
        EXPECT_TRUE(checked(kDefaultHotKey));
        // An empty hint shows that filling in 49268 did not run the hot-key change handling.
        EXPECT_EQ(textOf(control(kHotKeyHint)), L"");
        // Typing in the path and clicking it both pick the own sound.
        type(kSoundEdit, L"x");
        // Typing alone switches to the own sound.
        EXPECT_TRUE(checked(kOwnSound));
        // Back to the default sound, so the click on the edit below has something to change.
        click(kDefaultSound);
        SendMessageW(control(kSoundEdit), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(control(kSoundEdit), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(checked(kOwnSound));
        // Cancel, so nothing changed here reaches the file.
        click(kCloseButton);
    });
    dialog.showModal();
}

TEST_F(AdvancedSettingsDialogTest, OwnSoundAndHotKeyAreWrittenAndTheKeyRegisteredOnOk) {
    const std::string sound = folder.file(L"铃声.WAV");
    files.writeFileAtomic(sound, "RIFF");
    whileOpen([&] {
        click(kOwnSound);
        // Typed one WM_CHAR at a time, as from the keyboard, so the edit's change handling runs.
        type(kSoundEdit, toWide(sound));
        click(kTrayIcoCheckBox);
        // Ctrl+Alt+A: the modifier flags go in the high byte and 'A' in the low byte of the
        // control word.
        pressHotKey(MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_ALT));
        EXPECT_TRUE(checked(kOwnHotKey));
        EXPECT_EQ(textOf(control(kHotKeyHint)), L"");
        click(kYesButton);
    });
    dialog.showModal();
    EXPECT_FALSE(IsWindowVisible(dialog.window()));
    // 2 is the own sound, where 1 was the default in the test above; HotKey=2 is likewise the own
    // key.
    EXPECT_EQ(readInt("SoundOption"), 2);
    EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), sound);
    EXPECT_EQ(readInt("Trayicon"), 0);
    EXPECT_EQ(readInt("HotKey"), 2);
    // 49217 is 0xC041, whose low byte 0x41 is the 'A' pressed.
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    // Exactly one registration: id 9527, modifiers 3 (MOD_ALT 1 | MOD_CONTROL 2), key 65 ('A').
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvancedSettingsDialogTest, EnterConfirmsEscapeCancelsAndCancelWritesNothing) {
    struct Case {
        const char* name;
        WPARAM key;
        bool written;
    };
    for (const Case& c : {Case{"Escape", VK_ESCAPE, false}, Case{"Enter", VK_RETURN, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same file and an empty call log, so the Escape run leaves
        // nothing for the Enter run to inherit.
        files.writeFileAtomic(configPath, "[System]\nHotKey=1\n");
        hotKeys.calls.clear();
        whileOpen([&] {
            click(kTrayIcoCheckBox);
            click(kOwnHotKey);
            pressHotKey(MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_ALT));
            // As the keyboard does: the key goes to the focused control through the loop.
            PostMessageW(GetFocus(), WM_KEYDOWN, c.key, 0);
        });
        dialog.showModal();
        EXPECT_FALSE(IsWindowVisible(dialog.window()));
        if (c.written) {
            // Windows hands Ctrl+Alt+F5 over: no warning about keys the display keeps.
            EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 116"});
            // 49268 is 0xC074, whose low byte 0x74 is VK_F5, matching the 116 in the call.
            EXPECT_EQ(readInt("HotKeyValue"), 49268);
            EXPECT_EQ(readInt("Trayicon"), 0);
        } else {
            EXPECT_TRUE(hotKeys.calls.empty());
            // Escape leaves the file byte for byte as it was written, not only its keys unchanged.
            EXPECT_EQ(files.readFile(configPath).value(), "[System]\nHotKey=1\n");
        }
    }
}

// Enter presses "确定" wherever the focus is: "?" and the link act only when pressed (no
// file chooser, no browser), as the core's rule for the dialog says.
TEST_F(AdvancedSettingsDialogTest, EnterPressesOkWhereverTheFocusIsAndNeverTheOtherButtons) {
    // Static because the lambda has no captures, which it needs in order to convert to a plain
    // LinkOpener; the counter is reset for repeated runs.
    static int linksOpened = 0;
    linksOpened = 0;
    // The previous opener is restored at the end of the test.
    const LinkOpener previous = replaceLinkOpener([](HWND, const std::wstring&) { ++linksOpened; });
    const DialogKeys& keys = dialogKeys(SettingsDialog::AdvancedSettings);
    EXPECT_EQ(textOf(GetDlgItem(dialog.window(), IDCANCEL)), toWide(keys.escapePresses));
    // DM_GETDEFID puts DC_HASDEFID in the high word when a default button exists, and that
    // button's id in the low word.
    const LRESULT defaultId = SendMessageW(dialog.window(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
    EXPECT_EQ(textOf(GetDlgItem(dialog.window(), LOWORD(defaultId))), toWide(keys.enterPresses));
    // Focus goes in turn to the browse button, the link, the edit and a check box; in each case
    // Enter must confirm rather than act on the focused control.
    for (const AdvancedControl focus : {kOpenSoundPath, kFreewareLink, kSoundEdit, kTrayIcoCheckBox}) {
        SCOPED_TRACE(focus);
        files.writeFileAtomic(configPath, "[System]\nTrayicon=1\n");
        whileOpen([&] {
            click(kTrayIcoCheckBox);
            SetFocus(control(focus));
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
            // Whatever Enter did not close is closed, so that a failure does not hang.
            whileOpen([&] {
                if (const HWND other = GetForegroundWindow(); other && other != dialog.window())
                    PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
                whileOpen([&] {
                    if (IsWindowVisible(dialog.window())) click(kCloseButton);
                });
            });
        });
        dialog.showModal();
        // The tray box starts from Trayicon=1 and ends at 0 only if OK wrote it.
        EXPECT_EQ(readInt("Trayicon"), 0) << "confirmed";
    }
    replaceLinkOpener(previous);
    EXPECT_EQ(linksOpened, 0);
}

// A key without Ctrl or Alt is asked about before anything is written: "是" keeps it, "否"
// goes back to the dialog with nothing written; reopened, the dialog shows the hint again.
TEST_F(AdvancedSettingsDialogTest, AKeyWithoutCtrlOrAltShowsTheHintAndIsAskedAboutBeforeItIsKept) {
    // IDNO runs first and must leave the dialog open with nothing written; IDYES then keeps the
    // key.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        files.writeFileAtomic(configPath, "[System]\nHotKey=1\n");
        hotKeys.calls.clear();
        std::wstring question;
        bool nothingWrittenWhenAsked = false;
        bool openAfterwards = false;
        whileOpen([&] {
            // F9 with no modifier flags, which is the case that triggers the warning hint.
            pressHotKey(MAKEWORD(VK_F9, 0));
            EXPECT_NE(textOf(control(kHotKeyHint)).find(L"其他程序将收不到"), std::wstring::npos);
            // This step runs inside the question's own modal loop, which click(kYesButton) below
            // enters.
            whileOpen([&] {
                const HWND box = messageBox();
                question = box ? messageBoxText(box) : L"";
                // Checked while the question is still up: no HotKeyValue stored and no
                // registration made before the answer.
                nothingWrittenWhenAsked = readInt("HotKeyValue") == -1 && hotKeys.calls.empty();
                if (box) SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
            });
            click(kYesButton);
            // Read after the question is answered, because BM_CLICK is sent and returns only once
            // OK's handling, question included, is done.
            openAfterwards = IsWindowVisible(dialog.window()) != 0;
            if (openAfterwards) click(kCloseButton);
        });
        dialog.showModal();
        EXPECT_NE(question.find(L"其他程序都收不到它"), std::wstring::npos);
        EXPECT_TRUE(nothingWrittenWhenAsked);
        EXPECT_EQ(openAfterwards, answer == IDNO);
        if (answer == IDNO) {
            EXPECT_EQ(readInt("HotKeyValue"), -1);
            EXPECT_TRUE(hotKeys.calls.empty());
            continue;
        }
        // 120 is VK_F9 with no modifier bits, and the registration likewise passes modifiers 0.
        EXPECT_EQ(readInt("HotKeyValue"), 120);
        EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 0 120"});
        std::wstring hintAgain;
        // Reopened without any key press, the dialog must build the hint from the stored key
        // alone.
        whileOpen([&] {
            hintAgain = textOf(control(kHotKeyHint));
            click(kCloseButton);
        });
        dialog.showModal();
        EXPECT_NE(hintAgain.find(L"其他程序将收不到"), std::wstring::npos);
    }
}

TEST_F(AdvancedSettingsDialogTest, ARefusedSoundIsShownAndTheDialogStaysOpenWithNothingWritten) {
    struct Case {
        const wchar_t* file;  // typed into the path, inside the scratch folder; empty: nothing
        const wchar_t* message;
    };
    files.writeFileAtomic(folder.file(L"tone.mp3"), "ID3");
    const Case cases[] = {
        {L"", L"您还未选择自定义声音文件！"},
        {L"gone.wav", L"您选择的声音文件不存在！请您选择一个Wav音频文件！"},
        {L"tone.mp3", L"只能选择Wav格式文件！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.message));
        std::wstring shown;
        bool stayedOpen = false;
        whileOpen([&] {
            click(kOwnSound);
            // Cleared first so each case's path replaces the previous one instead of extending it.
            SetWindowTextW(control(kSoundEdit), L"");
            // The empty case types nothing, leaving the path blank.
            if (*c.file) type(kSoundEdit, toWide(folder.file(c.file)));
            // Runs inside the warning's modal loop: it records the text, closes the warning,
            // checks that the dialog survived, then cancels it.
            whileOpen([&] {
                const HWND box = messageBox();
                shown = box ? messageBoxText(box) : L"";
                if (box) SendMessageW(box, WM_CLOSE, 0, 0);
                stayedOpen = IsWindowVisible(dialog.window()) != 0;
                click(kCloseButton);
            });
            click(kYesButton);
        });
        dialog.showModal();
        EXPECT_NE(shown.find(c.message), std::wstring::npos) << toUtf8(shown);
        EXPECT_TRUE(stayedOpen);
        // The fixture never creates ShutDown.Dat, so its absence shows that no case wrote
        // anything.
        EXPECT_FALSE(files.fileExists(configPath));
        EXPECT_TRUE(hotKeys.calls.empty());
    }
}

// "?" runs the system's file-open dialog in the path's folder; the file chosen there
// becomes the own sound.
TEST_F(AdvancedSettingsDialogTest, BrowseChoosesAWavFileThroughTheSystemsDialog) {
    const std::string old = folder.file(L"旧.wav");
    const std::string chosen = folder.file(L"新 铃声.wav");
    files.writeFileAtomic(chosen, "RIFF");
    std::wstring title, folderShown;
    whileOpen([&] {
        SetWindowTextW(control(kSoundEdit), toWide(old).c_str());
        // The default sound is selected so that the browse result must switch the own-sound option
        // on.
        click(kDefaultSound);
        whileOpen([&] {
            const HWND chooser = GetForegroundWindow();
            title = textOf(chooser);
            // The file name box (edt1 or the combo box cmb13), then "打开".
            HWND name = GetDlgItem(chooser, 0x480);
            if (name == nullptr) name = GetDlgItem(chooser, 0x47c);
            SetWindowTextW(name, L"新 铃声.wav");
            PostMessageW(chooser, WM_COMMAND, IDOK, 0);
            // Not found (looked for elsewhere): the chooser complains and stays; give up.
            whileOpen([chooser] {
                if (!IsWindow(chooser)) return;
                if (const HWND complaint = GetForegroundWindow(); complaint != chooser)
                    PostMessageW(complaint, WM_COMMAND, IDOK, 0);
                PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
            });
        });
        // The click returns only after the chooser closes, so soundPath already holds the chosen
        // file.
        click(kOpenSoundPath);
        folderShown = toWide(dialog.soundPath());
        click(kCloseButton);
    });
    dialog.showModal();
    EXPECT_EQ(title, L"打开");
    EXPECT_EQ(folderShown, toWide(chosen));  // found in the old path's folder
    EXPECT_TRUE(checked(kOwnSound));
}

TEST_F(AdvancedSettingsDialogTest, TheLinkIsReachedByTabAndOpensOnlyTheProgramsOwnAddress) {
    static std::vector<std::wstring> opened;
    opened.clear();
    const LinkOpener previous = replaceLinkOpener(
        [](HWND, const std::wstring& address) { opened.push_back(address); });
    EXPECT_NE(GetWindowLongPtrW(dialog.link().window(), GWL_STYLE) & WS_TABSTOP, 0);
    whileOpen([&] {
        SetFocus(dialog.link().window());
        // Posted, so Space reaches the focused link through the dialog's loop.
        PostMessageW(dialog.link().window(), WM_KEYDOWN, VK_SPACE, 0);
        PostMessageW(dialog.link().window(), WM_KEYUP, VK_SPACE, 0);
        // Scheduled after the posts, so the key messages are handled before Cancel closes the
        // dialog.
        whileOpen([&] { click(kCloseButton); });
    });
    dialog.showModal();
    replaceLinkOpener(previous);
    EXPECT_EQ(opened, std::vector<std::wstring>{L"https://kelvaro.example/"});
}

TEST_F(AdvancedSettingsDialogTest, AtAnotherDpiEveryPlaceScalesAndComesBackAt96) {
    // The list spans the layout: a check box, both edits, the hint, the link and a button.
    expectScalesAndComesBack(dialog.window(),
                             {control(kDefaultSound), control(kSoundEdit), control(kHotKeyEdit),
                              control(kHotKeyHint), control(kFreewareLink), control(kCloseButton)});
}

}  // namespace
}  // namespace kelvaro::win32
