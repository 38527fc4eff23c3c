/*
 * Builds the advanced settings dialog from Win32 controls placed in 96-DPI units, registers them
 * for rescaling, and shows the dialog modally over the main window. The settings behaviour lives
 * in logic_, which gets this dialog as its view and errorView_ for messages; the dialog only reads
 * and writes control state through methods such as soundPath, check and isChecked. In the
 * constructor, the window must exist before errorView_ gets its owner and before any control is
 * added. The dialog owns the hint font and replaces it on each DPI change.
 */
#include "ui/win32/AdvancedSettingsDialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include "core/shared/ProgramLinks.h"
#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kLink = RGB(0x00, 0x00, 0xee);
constexpr int kHintPixels96 = 11;

}  // namespace

AdvancedSettingsDialog::AdvancedSettingsDialog(ConfigFile& config, FileSystem& files,
                                               HotKeys& hotKeys, const ProgramState& state,
                                               HWND mainWindow)
    : mainWindow_(mainWindow), logic_(config, files, hotKeys, state, *this, errorView_) {
    create({kAdvancedSettingsClass, backgroundBrush()},
           {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, wtr("高级设置"), mainWindow, {}});
    errorView_.owner = window();
    // Owned here; it is deleted in the destructor or when laidOut replaces it.
    hintFont_ = messageFontForDpi(dpi(), kHintPixels96);
    fitClient({kClientWidth, kClientHeight});
    buildControls();
}

AdvancedSettingsDialog::~AdvancedSettingsDialog() {
    DeleteObject(hintFont_);
}

// `at96` is left, top, width and height at 96 DPI.
HWND AdvancedSettingsDialog::add(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96,
                                 int id, HFONT font) {
    return addControl(kind, text, WS_VISIBLE | style, at96, id, font);
}

void AdvancedSettingsDialog::buildControls() {
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    // WS_GROUP on the first radio opens a group, and the edit's WS_GROUP closes it, so the arrow
    // keys cycle only between the two sound radios.
    add(L"BUTTON", wtr("启用默认的声音提示"), radio | WS_GROUP, {16, 12, 200, 20}, kDefaultSound);
    add(L"BUTTON", wtr("自定义声音"), radio, {16, 38, 90, 20}, kOwnSound);
    // Inside a drawn green border, one pixel in.
    const HWND edit = add(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                          {109, 38, 212, 20}, kSoundEdit);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(scaledForDpi(3, dpi()), scaledForDpi(3, dpi())));
    // soundEditProc receives this dialog as its reference data.
    SetWindowSubclass(edit, soundEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    add(L"BUTTON", L"?", BS_OWNERDRAW | WS_TABSTOP, {327, 39, 17, 17}, kOpenSoundPath);
    add(L"BUTTON", wtr("软件最小化到托盘时隐藏托盘内的图标"), BS_AUTOCHECKBOX | WS_TABSTOP,
        {16, 68, 328, 20}, kTrayIcoCheckBox);
    add(L"BUTTON", wtr("启用默认的热键"), radio | WS_GROUP, {16, 98, 130, 20}, kDefaultHotKey);
    add(L"STATIC", L"Alt + F1", SS_NOPREFIX | SS_CENTERIMAGE, {150, 98, 80, 20}, kHotKeyLabel);
    add(L"BUTTON", wtr("启用自定义热键"), radio, {16, 124, 130, 20}, kOwnHotKey);
    // scaled takes left, top, right and bottom, while places().add takes width and height: 344 -
    // 148 = 196 and 145 - 123 = 22 describe the same rectangle.
    hotKeyEdit_ = std::make_unique<HotKeyBox>(window(), kHotKeyEdit, scaled({148, 123, 344, 145}));
    places().add(hotKeyEdit_->window(), {148, 123, 196, 22});
    SendMessageW(hotKeyEdit_->window(), WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    // The hot-key box is created by its own class, so WS_GROUP is added afterwards to end the
    // hot-key radio group.
    SetWindowLongPtrW(hotKeyEdit_->window(), GWL_STYLE,
                      GetWindowLongPtrW(hotKeyEdit_->window(), GWL_STYLE) | WS_GROUP);
    // The only control that uses hintFont_; laidOut swaps it.
    add(L"STATIC", L"", SS_NOPREFIX, {16, 146, 328, 14}, kHotKeyHint, hintFont_);
    link_ = std::make_unique<LinkLabel>(window(), kFreewareLink, scaled({12, 166, 208, 186}),
                                        wtr("免费软件，欢迎访问作者网站"), kWebSite, kLink, font());
    places().add(link_->window(), {12, 166, 196, 20});
    add(L"BUTTON", wtr("确定"), BS_OWNERDRAW | WS_TABSTOP, {216, 163, 64, 26}, kYesButton);
    add(L"BUTTON", wtr("取消"), BS_OWNERDRAW | WS_TABSTOP, {288, 163, 64, 26}, kCloseButton);
    selectSound(false);
    selectHotKey(false);
}

// Again at another DPI: the hint's font, the sound path's margins and the client size.
void AdvancedSettingsDialog::laidOut(UINT dpi) {
    // The old font stays alive until the hint label holds the new one and is deleted only after
    // that.
    const HFONT oldHint = hintFont_;
    hintFont_ = messageFontForDpi(dpi, kHintPixels96);
    SendMessageW(control(kHotKeyHint), WM_SETFONT, reinterpret_cast<WPARAM>(hintFont_), TRUE);
    SendMessageW(control(kSoundEdit), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(scaledForDpi(3, dpi), scaledForDpi(3, dpi)));
    fitClient({kClientWidth, kClientHeight});
    DeleteObject(oldHint);
    InvalidateRect(window(), nullptr, TRUE);
}

void AdvancedSettingsDialog::showModal() {
    // The logic runs first, so the focus set below goes to the sound radio that its state selects.
    logic_.windowShown();
    SetFocus(control(ownSoundSelected() ? kOwnSound : kDefaultSound));
    showModalUntilHidden(window(), mainWindow_);
}

std::string AdvancedSettingsDialog::soundPath() const {
    return toUtf8(textOf(control(kSoundEdit)));
}

void AdvancedSettingsDialog::setSoundPath(const std::string& path) {
    // settingText_ is true only while this call writes the text.
    settingText_ = true;
    SetWindowTextW(control(kSoundEdit), toWide(path).c_str());
    settingText_ = false;
}

void AdvancedSettingsDialog::setTrayIconHidden(bool hidden) {
    setChecked(control(kTrayIcoCheckBox), hidden);
}

void AdvancedSettingsDialog::setHotKeyHint(const std::string& hint) {
    SetWindowTextW(control(kHotKeyHint), toWide(hint).c_str());
}

bool AdvancedSettingsDialog::isChecked(int id) const {
    return win32::isChecked(control(static_cast<AdvancedControl>(id)));
}

// Sets `on` to `first` and `off` to the opposite: check(kDefaultSound, kOwnSound, true) checks the
// default choice and clears the custom one.
void AdvancedSettingsDialog::check(int on, int off, bool first) {
    setChecked(control(static_cast<AdvancedControl>(on)), first);
    setChecked(control(static_cast<AdvancedControl>(off)), !first);
}

bool AdvancedSettingsDialog::askQuestion(const std::string& caption, const std::string& text) {
    return win32::askQuestion(window(), caption, text);
}

// SoundDialog: one WAV filter.
std::optional<std::string> AdvancedSettingsDialog::chooseSoundFile(const std::string& folder) {
    const auto file = chooseFileToOpen(window(), fileFilter(wtr("Wav文件（*.wav）"), L"*.wav"), wtr("打开"),
                                       toWide(folder), OFN_NOCHANGEDIR);
    // When no file comes back, the result has no value; a chosen path is returned as UTF-8.
    if (!file) return std::nullopt;
    return toUtf8(*file);
}

}  // namespace kelvaro::win32
