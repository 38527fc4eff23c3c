// In every language shipped, each caption of the task settings fits its control: a
// translation may be longer than the Chinese the places were made for, a word is never cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeClock.h"
#include "platform/windows/WideText.h"
#include "translation/LanguageChoice.h"
#include "translation/Translation.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "unit/settings/tasksettings/RecordingFiles.h"

namespace kelvaro::win32 {
namespace {

std::wstring textOf(HWND control) {
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    return text;
}

// The room a caption has: a box's indicator and its gap come off a check box or a radio
// button; a static or a box wraps at words only where it is tall enough for two lines.
// Empty where the caption fits, else what it needs beside what it has.
std::string cutOf(HWND control) {
    const std::wstring text = textOf(control);
    wchar_t kind[32] = {};
    GetClassNameW(control, kind, 32);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT room{};
    GetClientRect(control, &room);
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;
    if (_wcsicmp(kind, L"BUTTON") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX || type == BS_OWNERDRAW || type == BS_PUSHBUTTON) return {};
        room.right -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        if (!(style & BS_MULTILINE)) format = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
    } else if (_wcsicmp(kind, L"STATIC") == 0) {
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
            type != SS_SIMPLE)
            return {};
        if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) format = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
    } else {
        return {};
    }
    if (text.empty()) return {};
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, room.right, 0};
    DrawTextW(dc, text.c_str(), -1, &needed, format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (needed.right <= room.right && needed.bottom <= room.bottom) return {};
    return toUtf8(text) + " needs " + std::to_string(needed.right) + "x" + std::to_string(needed.bottom) +
           ", has " + std::to_string(room.right) + "x" + std::to_string(room.bottom);
}

std::vector<std::string> cutCaptions(HWND window) {
    std::vector<std::string> cut;
    EnumChildWindows(
        window,
        [](HWND control, LPARAM found) {
            if (const std::string cut = cutOf(control); !cut.empty())
                reinterpret_cast<std::vector<std::string>*>(found)->push_back(cut);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&cut));
    return cut;
}

class LanguageFitTest : public testing::TestWithParam<const char*> {
protected:
    LanguageFitTest() { InstallPreferredCatalogue({GetParam()}, {KELVARO_LOCALE_FOLDER}); }
    ~LanguageFitTest() override { installCatalogue(MessageCatalogue{}); }
};

// Every page's controls exist from the start, shown or not.
TEST_P(LanguageFitTest, EveryCaptionOfTheTaskSettingsFitsItsControl) {
    RecordingFileSystem files;
    ConfigFile config{files, "C:\\kelvaro\\ShutDown.Dat"};
    FakeClock clock;
    ProgramState state;
    RecordingEngine engine{files.log};
    const HWND owner = CreateWindowExW(0, L"STATIC", L"Kelvaro Ver 2.0", WS_OVERLAPPEDWINDOW, 100, 100,
                                       611, 338, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    auto dialog = std::make_unique<TaskSettingsDialog>(config, clock, state, engine, owner);
    EXPECT_EQ(cutCaptions(dialog->window()), std::vector<std::string>{});
    dialog.reset();
    DestroyWindow(owner);
}

// Chinese: the texts as written.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFitTest, testing::Values("zh_CN", "en"));

}  // namespace
}  // namespace kelvaro::win32
