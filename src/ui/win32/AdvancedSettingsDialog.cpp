#include "ui/win32/AdvancedSettingsDialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include "core/shared/ProgramLinks.h"
#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kBackground = RGB(0xe8, 0xf4, 0xe2);
const COLORREF kLink = RGB(0x00, 0x00, 0xee);
constexpr int kHintPixels96 = 11;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

HBRUSH backgroundBrush() {
    static const HBRUSH brush = CreateSolidBrush(kBackground);
    return brush;
}

HFONT interfaceFont(int pixelHeight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (pixelHeight != 0) metrics.lfMessageFont.lfHeight = -pixelHeight;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

void registerClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced once the window knows its object
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = backgroundBrush();
    windowClass.lpszClassName = kAdvancedSettingsClass;
    RegisterClassExW(&windowClass);
}

UINT dpiOf(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

AdvancedSettingsDialog::AdvancedSettingsDialog(ConfigFile& config, FileSystem& files,
                                               HotKeys& hotKeys, const ProgramState& state,
                                               HWND mainWindow)
    : mainWindow_(mainWindow),
      dpi_(dpiOf(mainWindow)),
      font_(interfaceFont(0)),
      hintFont_(interfaceFont(scaledForDpi(kHintPixels96, dpi_))),
      window_(createWindow(mainWindow)),
      errorView_(window_),
      logic_(config, files, hotKeys, state, *this, errorView_) {
    buildControls();
}

AdvancedSettingsDialog::~AdvancedSettingsDialog() {
    if (IsWindow(window_)) DestroyWindow(window_);
    DeleteObject(font_);
    DeleteObject(hintFont_);
}

HWND AdvancedSettingsDialog::createWindow(HWND mainWindow) {
    registerClass();
    RECT frame{0, 0, scaledForDpi(kClientWidth, dpi_), scaledForDpi(kClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    const HWND window = CreateWindowExW(kExStyle, kAdvancedSettingsClass, L"高级设置", kStyle, 0,
                                        0, frame.right - frame.left, frame.bottom - frame.top,
                                        mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
    return window;
}

RECT AdvancedSettingsDialog::scaled(RECT at96) const {
    return {scaledForDpi(at96.left, dpi_), scaledForDpi(at96.top, dpi_),
            scaledForDpi(at96.right, dpi_), scaledForDpi(at96.bottom, dpi_)};
}

// `at96` is left, top, width and height at 96 DPI.
HWND AdvancedSettingsDialog::add(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96,
                                 int id, HFONT font) {
    const RECT at = scaled(at96);
    const HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, at.left,
                                       at.top, at.right, at.bottom, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_), FALSE);
    return places_.add(child, at96);
}

void AdvancedSettingsDialog::buildControls() {
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    add(L"BUTTON", L"启用默认的声音提示", radio | WS_GROUP, {16, 12, 200, 20}, kDefaultSound);
    add(L"BUTTON", L"自定义声音", radio, {16, 38, 90, 20}, kOwnSound);
    // Inside a drawn green border, one pixel in.
    const HWND edit = add(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                          {109, 38, 212, 20}, kSoundEdit);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(scaledForDpi(3, dpi_), scaledForDpi(3, dpi_)));
    SetWindowSubclass(edit, soundEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    add(L"BUTTON", L"?", BS_OWNERDRAW | WS_TABSTOP, {327, 39, 17, 17}, kOpenSoundPath);
    add(L"BUTTON", L"软件最小化到托盘时隐藏托盘内的图标", BS_AUTOCHECKBOX | WS_TABSTOP,
        {16, 68, 328, 20}, kTrayIcoCheckBox);
    add(L"BUTTON", L"启用默认的热键", radio | WS_GROUP, {16, 98, 130, 20}, kDefaultHotKey);
    add(L"STATIC", L"Alt + F1", SS_NOPREFIX | SS_CENTERIMAGE, {150, 98, 80, 20}, kHotKeyLabel);
    add(L"BUTTON", L"启用自定义热键", radio, {16, 124, 130, 20}, kOwnHotKey);
    hotKeyEdit_ = std::make_unique<HotKeyBox>(window_, kHotKeyEdit, scaled({148, 123, 344, 145}));
    places_.add(hotKeyEdit_->window(), {148, 123, 196, 22});
    SendMessageW(hotKeyEdit_->window(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetWindowLongPtrW(hotKeyEdit_->window(), GWL_STYLE,
                      GetWindowLongPtrW(hotKeyEdit_->window(), GWL_STYLE) | WS_GROUP);
    add(L"STATIC", L"", SS_NOPREFIX, {16, 146, 328, 14}, kHotKeyHint, hintFont_);
    link_ = std::make_unique<LinkLabel>(window_, kFreewareLink, scaled({12, 166, 208, 186}),
                                        L"免费软件，欢迎访问作者网站", kWebSite, kLink, font_);
    places_.add(link_->window(), {12, 166, 196, 20});
    add(L"BUTTON", L"确定", BS_OWNERDRAW | WS_TABSTOP, {216, 163, 64, 26}, kYesButton);
    add(L"BUTTON", L"取消", BS_OWNERDRAW | WS_TABSTOP, {288, 163, 64, 26}, kCloseButton);
    selectSound(false);
    selectHotKey(false);
}

// Again at another DPI: places, fonts, the sound path's margins and the client size.
void AdvancedSettingsDialog::layout(UINT dpi) {
    dpi_ = dpi;
    const HFONT oldFont = font_, oldHint = hintFont_;
    font_ = messageFontForDpi(dpi);
    hintFont_ = messageFontForDpi(dpi, kHintPixels96);
    places_.place(dpi, font_);
    SendMessageW(control(kHotKeyHint), WM_SETFONT, reinterpret_cast<WPARAM>(hintFont_), TRUE);
    SendMessageW(control(kSoundEdit), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(scaledForDpi(3, dpi), scaledForDpi(3, dpi)));
    RECT frame{0, 0, scaledForDpi(kClientWidth, dpi), scaledForDpi(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    DeleteObject(oldFont);
    DeleteObject(oldHint);
    InvalidateRect(window_, nullptr, TRUE);
}

void AdvancedSettingsDialog::showModal() {
    logic_.windowShown();
    SetFocus(control(ownSoundSelected() ? kOwnSound : kDefaultSound));
    showModalUntilHidden(window_, mainWindow_);
}

std::string AdvancedSettingsDialog::soundPath() const {
    const HWND edit = control(kSoundEdit);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(),
                                                        static_cast<int>(text.size()))));
    return toUtf8(text);
}

void AdvancedSettingsDialog::setSoundPath(const std::string& path) {
    settingText_ = true;
    SetWindowTextW(control(kSoundEdit), toWide(path).c_str());
    settingText_ = false;
}

void AdvancedSettingsDialog::setTrayIconHidden(bool hidden) {
    SendMessageW(control(kTrayIcoCheckBox), BM_SETCHECK, hidden ? BST_CHECKED : BST_UNCHECKED, 0);
}

void AdvancedSettingsDialog::setHotKeyHint(const std::string& hint) {
    SetWindowTextW(control(kHotKeyHint), toWide(hint).c_str());
}

bool AdvancedSettingsDialog::isChecked(int id) const {
    return SendMessageW(control(static_cast<AdvancedControl>(id)), BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
}

void AdvancedSettingsDialog::check(int on, int off, bool first) {
    SendMessageW(control(static_cast<AdvancedControl>(on)), BM_SETCHECK,
                 first ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(control(static_cast<AdvancedControl>(off)), BM_SETCHECK,
                 first ? BST_UNCHECKED : BST_CHECKED, 0);
}

// SoundDialog: one WAV filter, existing files only, resizable.
bool AdvancedSettingsDialog::askQuestion(const std::string& caption, const std::string& text) {
    return win32::askQuestion(window_, caption, text);
}

std::optional<std::string> AdvancedSettingsDialog::chooseSoundFile(const std::string& folder) {
    std::wstring file(32768, L'\0');
    const std::wstring initialFolder = toWide(folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = L"Wav文件（*.wav）\0*.wav\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = L"打开";
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return toUtf8(file);
}

}  // namespace kelvaro::win32
