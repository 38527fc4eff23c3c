/*
 * Tests the run-list window opened from the task settings dialog's action page. Covered are
 * loading the scrambled FilePath entries of section Task2, placement beside the dialog, opening by
 * keyboard, appending dropped and browsed files, deleting, clearing, closing without saving,
 * saving, a failed save, count clamping and the window's region. whileListOpen nests two
 * PostedSteps: the first runs in the dialog's loop and acts on the run-program radio, and the
 * second runs the test's step while the list is open. It then closes the list if needed and clicks
 * the dialog's No button, so openForTask returns. Writes go through RefusableFiles, which can be
 * made to fail.
 */
#include "ui/win32/RunListWindow.h"

#include <dlgs.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"
#include "fakes/FakeClock.h"
#include "platform/windows/WideText.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/MessageBoxWindow.h"
#include "unit/settings/tasksettings/RecordingFiles.h"
#include "windows/support/ScratchFolder.h"
#include "windows/ui/ModalSteps.h"

namespace kelvaro::win32 {
namespace {

const std::string kPath = "C:\\kelvaro\\ShutDown.Dat";

// What Explorer hands over on a drop: a DROPFILES block with the paths after it, each ended
// by a zero and the list by one more.
HGLOBAL dropOf(const std::vector<std::wstring>& paths) {
    std::wstring list;
    // Appending L'\0' to a std::wstring stores the zero as a character, so the separators survive
    // into the copied block.
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    const HGLOBAL memory =
        GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

class RefusableFiles : public RecordingFileSystem {
public:
    bool refuse = false;
    void writeFileAtomic(const std::string& path, const std::string& content) override {
        // Throws before the base write runs, so the stored file keeps its old content.
        if (refuse) throw FileWriteError(path, "磁盘已满");
        RecordingFileSystem::writeFileAtomic(path, content);
    }
};

class RunListWindowTest : public testing::Test {
protected:
    // The main window is shown before the dialog uses it as its owner.
    RunListWindowTest() { ShowWindow(mainWindow, SW_SHOW); }
    ~RunListWindowTest() override {
        // The dialog is destroyed while its owner window still exists.
        dialog.reset();
        DestroyWindow(mainWindow);
    }

    // The task settings dialog of `task`, its action page, runexe released under the mouse:
    // `step` runs inside the run list window's modal loop.
    // `open` acts on the radio "运行指定程序"; a click unless a test says otherwise.
    void whileListOpen(int task, const std::function<void()>& step,
                       const std::function<void(HWND)>& open = [](HWND radio) {
                           SendMessageW(radio, BM_CLICK, 0, 0);
                       }) {
        std::unique_ptr<PostedStep> inList;
        PostedStep inDialog([&] {
            // Page button +2 turns to the action page, and the radio passed to `open` is the one
            // named in the comment above.
            SendMessageW(dialog->control(tsid::kPageButton + 2), BM_CLICK, 0, 0);
            open(dialog->control(tsid::kActionRadio + 5));
            inList = std::make_unique<PostedStep>([&] {
                step();
                // Some steps close or save the list themselves, so the list is closed here only if
                // it is still visible.
                if (IsWindowVisible(list.window())) click(rlid::kCloseListForm);
                // Clicking this dialog button ends the dialog, so openForTask returns.
                SendMessageW(dialog->control(tsid::kNoButton1), BM_CLICK, 0, 0);
            });
        });
        dialog->openForTask(task);
        ASSERT_TRUE(inList && inList->ran);
    }
    void click(int id) { SendMessageW(list.control(id), BM_CLICK, 0, 0); }
    std::string value(const std::string& key) const {
        // The "<absent>" default tells a missing key apart from an empty value.
        return config.readString("Task2", key, "<absent>");
    }

    RefusableFiles files;
    ConfigFile config{files, kPath};
    FakeClock clock;
    ProgramState state;
    RecordingEngine engine{files.log};
    HWND mainWindow = CreateWindowExW(0, L"STATIC", L"Kelvaro Ver 2.0", WS_OVERLAPPEDWINDOW, 300,
                                      300, 611, 338, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr);
    RunListWindow list{config, state};
    std::unique_ptr<TaskSettingsDialog> dialog = [this] {
        auto made = std::make_unique<TaskSettingsDialog>(config, clock, state, engine, mainWindow);
        // The dialog opens the list through this opener, which shows it beside the window the
        // dialog passes in.
        made->setRunListOpener([this](HWND owner) { list.showBeside(owner); });
        return made;
    }();
};

TEST_F(RunListWindowTest, OpensBesideTheDialogOnTheTasksStoredList) {
    // FileCount is 3 but FilePath2 is missing, so the second entry shows as an empty string;
    // stored paths are scrambled.
    files.setFile(kPath, "[Task2]\nFileCount=3\nFilePath1=" + ScrambleText("C:\\一.exe") +
                             "\nFilePath3=" + ScrambleText("D:\\三.bat") + "\n");
    whileListOpen(2, [&] {
        EXPECT_TRUE(IsWindowVisible(list.window()));
        EXPECT_FALSE(IsWindowEnabled(dialog->window())) << "modal over the dialog";
        RECT at{}, beside{};
        GetWindowRect(list.window(), &at);
        GetWindowRect(dialog->window(), &beside);
        // The list sits 191 px right of and 102 px above the dialog, at 382x193, the size of the
        // run-list picture.
        EXPECT_EQ(at.left, beside.left + 191);
        EXPECT_EQ(at.top, beside.top - 102);
        EXPECT_EQ(at.right - at.left, 382);
        EXPECT_EQ(at.bottom - at.top, 193);
        EXPECT_EQ(windowText(list.window()), L"运行文件选项");
        EXPECT_EQ(list.entries(), (std::vector<std::string>{"C:\\一.exe", "", "D:\\三.bat"}));
        EXPECT_EQ(windowText(list.control(rlid::kSaveList)), L"保存");
    });
}

// The keyboard's way to the list: Space let go on the focused radio.
TEST_F(RunListWindowTest, SpaceOnTheFocusedRadioOpensTheListToo) {
    bool shown = false;
    whileListOpen(
        2, [&] { shown = IsWindowVisible(list.window()) != FALSE; },
        [](HWND radio) {
            SetFocus(radio);
            // The radio gets a key-down and then a key-up for Space while it has the focus.
            SendMessageW(radio, WM_KEYDOWN, VK_SPACE, 0);
            SendMessageW(radio, WM_KEYUP, VK_SPACE, 0);
        });
    EXPECT_TRUE(shown);
}

TEST_F(RunListWindowTest, DroppedFilesAreAppendedWholeInTheirOrderAndSaved) {
    std::string stored = "[Task2]\nFileCount=4\n";
    for (int i = 1; i <= 4; ++i)
        stored += "FilePath" + std::to_string(i) + "=" + ScrambleText("C:\\old.exe") + "\n";
    files.setFile(kPath, stored);
    // Longer than the 255 characters an older list took from a drop.
    const std::wstring deep = L"C:\\" + std::wstring(300, L'深') + L"\\run.exe";
    whileListOpen(2, [&] {
        SendMessageW(list.control(rlid::kFileList), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(dropOf({L"C:\\程序 一\\a.exe", deep, L"D:\\folder"})),
                     0);
        std::vector<std::string> expected(4, "C:\\old.exe");
        // The four stored entries come first, then the dropped paths in drop order.
        expected.insert(expected.end(), {"C:\\程序 一\\a.exe", toUtf8(deep), "D:\\folder"});
        EXPECT_EQ(list.entries(), expected);
        // Selects the four old entries (0-3) and the dropped folder (6), leaving only the two
        // dropped files.
        for (int i : {0, 1, 2, 3, 6}) SendMessageW(list.control(rlid::kFileList), LB_SETSEL, TRUE, i);
        click(rlid::kDelList);
        EXPECT_EQ(list.entries(), (std::vector<std::string>{"C:\\程序 一\\a.exe", toUtf8(deep)}));
        click(rlid::kSaveList);
        EXPECT_FALSE(IsWindowVisible(list.window())) << "saving closes";
    });
    // The count drops from 4 to 2; slots 3 and 4, which held entries before, are written with a
    // single blank.
    EXPECT_EQ(value("FileCount"), "2");
    EXPECT_EQ(UnscrambleText(value("FilePath1")), "C:\\程序 一\\a.exe");
    EXPECT_EQ(UnscrambleText(value("FilePath2")), toUtf8(deep));
    // A reader trims the blank away; the file holds it.
    const std::string text = files.content(kPath).value_or("");
    EXPECT_NE(text.find("FilePath3= \n"), std::string::npos) << text;
    EXPECT_NE(text.find("FilePath4= \n"), std::string::npos) << text;
}

TEST_F(RunListWindowTest, ClosingWithoutSavingKeepsTheStoredListAndAClearedListSavesEmpty) {
    files.setFile(kPath, "[Task2]\nFileCount=1\nFilePath1=" + ScrambleText("C:\\a.exe") + "\n");
    whileListOpen(2, [&] {
        // Clearing empties only the shown list; closing without saving keeps FileCount at 1.
        click(rlid::kClearList);
        EXPECT_TRUE(list.entries().empty());
        click(rlid::kCloseListForm);
    });
    EXPECT_EQ(value("FileCount"), "1");
    whileListOpen(2, [&] {
        EXPECT_EQ(list.entries(), std::vector<std::string>{"C:\\a.exe"}) << "reloaded";
        // A click released on the picture outside the controls closes the list, also without
        // saving.
        SendMessageW(list.window(), WM_LBUTTONUP, 0, MAKELPARAM(5, 100));  // the picture
        EXPECT_FALSE(IsWindowVisible(list.window()));
    });
    whileListOpen(2, [&] {
        click(rlid::kClearList);
        click(rlid::kSaveList);
    });
    // Clearing and then saving stores a count of 0.
    EXPECT_EQ(value("FileCount"), "0");
}

TEST_F(RunListWindowTest, AFailedSaveSaysWhyOverTheListAndKeepsItOpen) {
    files.setFile(kPath, "[Task2]\nFileCount=1\nFilePath1=" + ScrambleText("C:\\a.exe") + "\n");
    files.refuse = true;
    std::wstring said;
    whileListOpen(2, [&] {
        SendMessageW(list.control(rlid::kFileList), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(dropOf({L"C:\\b.exe"})), 0);
        PostedStep inBox([&] {
            const HWND box = FindWindowW(kMessageBoxClass, nullptr);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(GetWindow(box, GW_OWNER), list.window());
            said = windowText(GetDlgItem(box, 100));
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        click(rlid::kSaveList);
        EXPECT_TRUE(inBox.ran);
        EXPECT_TRUE(IsWindowVisible(list.window()));
        // After a failed save the list stays open and keeps the dropped entry.
        EXPECT_EQ(list.entries(), (std::vector<std::string>{"C:\\a.exe", "C:\\b.exe"}));
    });
    // rfind with position 0 succeeds only at the start, so this checks that the message begins
    // with the prefix.
    EXPECT_EQ(said.rfind(L"运行文件列表未能保存：", 0), 0u);
    files.refuse = false;
    // The refused save left the stored count at 1.
    EXPECT_EQ(value("FileCount"), "1");
}

TEST_F(RunListWindowTest, BrowseAppendsTheChosenFile) {
    ScratchFolder folder;
    const std::wstring chosen = (folder.path() / L"程序.exe").wstring();
    // CREATE_NEW makes a real empty file for the open dialog to accept; its handle is closed at
    // once.
    CloseHandle(CreateFileW(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    std::wstring title;
    whileListOpen(2, [&] {
        PostedStep inDialog([&] {
            // The browse dialog is the foreground window while it is open.
            const HWND open = GetForegroundWindow();
            title = windowText(open);
            // cmb13 and edt1 are the common file dialog's file-name controls in its two layouts;
            // both are set before IDOK accepts.
            SetDlgItemTextW(open, cmb13, chosen.c_str());
            SetDlgItemTextW(open, edt1, chosen.c_str());
            SendMessageW(open, WM_COMMAND, IDOK, 0);
        });
        click(rlid::kBrowse);
        EXPECT_TRUE(inDialog.ran);
        EXPECT_EQ(list.entries(), std::vector<std::string>{toUtf8(chosen)});
    });
    EXPECT_EQ(title, L"浏览");
}

TEST_F(RunListWindowTest, ADamagedCountShowsNoMoreThanTheLimit) {
    // FileCount is INT_MAX but only FilePath1 exists; the list shows exactly kRunListLimit rows.
    files.setFile(kPath, "[Task2]\nFileCount=2147483647\nFilePath1=" + ScrambleText("C:\\a") + "\n");
    whileListOpen(2, [&] {
        EXPECT_EQ(SendMessageW(list.control(rlid::kFileList), LB_GETCOUNT, 0, 0), kRunListLimit);
    });
}

TEST_F(RunListWindowTest, TheWindowIsCutToItsPicture) {
    // GetWindowRgn copies the window's region into this handle and returns ERROR if the window has
    // none.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(list.window(), region), ERROR);
    RECT bounds{};
    GetRgnBox(region, &bounds);
    EXPECT_LE(bounds.right, 382);
    EXPECT_LE(bounds.bottom, 193);
    // The corner pixel lies outside the region, while the picture's centre (191, 96) and the point
    // under the list (40, 40) lie inside it.
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the top-left pixel's colour is outside";
    EXPECT_TRUE(PtInRegion(region, 191, 96)) << "the middle of the picture";
    EXPECT_TRUE(PtInRegion(region, 40, 40)) << "under the list";
    DeleteObject(region);
}

}  // namespace
}  // namespace kelvaro::win32
