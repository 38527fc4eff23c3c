#include "ui/win32/RunListWindow.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>

#include "core/config/RunList.h"
#include "platform/windows/WideText.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/MonitorWorkArea.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/ShapedRegion.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kListText = RGB(0x00, 0x80, 0x00);

struct ButtonInfo {
    int id;
    const wchar_t* caption;
    int top;
};
constexpr ButtonInfo kButtons[] = {{rlid::kBrowse, L"浏览", 28},
                                   {rlid::kDelList, L"删除", 55},
                                   {rlid::kClearList, L"清空", 81},
                                   {rlid::kSaveList, L"保存", 108},
                                   {rlid::kCloseListForm, L"取消", 135}};

void registerWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kRunListClass;
    RegisterClassExW(&windowClass);
}

// The picture's outline at the window's DPI; nullptr when the picture has none.
HRGN scaledRegion(HBITMAP picture, UINT dpi) {
    const HRGN region = regionFromBitmap(picture);
    if (region == nullptr || dpi == USER_DEFAULT_SCREEN_DPI) return region;
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::byte> data(size);
    GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()));
    DeleteObject(region);
    const float scale = static_cast<float>(dpi) / USER_DEFAULT_SCREEN_DPI;
    const XFORM stretch{scale, 0, 0, scale, 0, 0};
    return ExtCreateRegion(&stretch, size, reinterpret_cast<const RGNDATA*>(data.data()));
}

}  // namespace

RunListWindow::RunListWindow(ConfigFile& config, const ProgramState& state)
    : config_(config), state_(state), picture_(loadPicture(kRunListPicture)) {
    registerWindowClass();
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW, kRunListClass,
                              L"运行文件选项", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    errorView_.owner = window_;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
    buildControls();
    layout(GetDpiForWindow(window_));
}

RunListWindow::~RunListWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(picture_), static_cast<HGDIOBJ>(font_),
                           static_cast<HGDIOBJ>(listFont_)}) {
        if (object) DeleteObject(object);
    }
}

void RunListWindow::buildControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HWND list = CreateWindowExW(
        0, L"LISTBOX", L"运行文件列表",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
            LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(rlid::kFileList)),
        instance, nullptr);
    // FileListWndProc takes the dropped files, everything else goes to the list's own.
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FileListWndProc)));
    DragAcceptFiles(list, TRUE);
    for (const ButtonInfo& button : kButtons) {
        CreateWindowExW(0, L"BUTTON", button.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                                                          BS_OWNERDRAW,
                        0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance,
                        nullptr);
    }
}

void RunListWindow::layout(UINT dpi) {
    const auto scaled = [dpi](int pixels) { return scaledForDpi(pixels, dpi); };
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    if (font_) DeleteObject(font_);
    if (listFont_) DeleteObject(listFont_);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    listFont_ = CreateFontW(-scaled(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            DEFAULT_PITCH, L"Tahoma");
    SetWindowPos(window_, nullptr, 0, 0, scaled(kWidth), scaled(kHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND list = control(rlid::kFileList);
    SetWindowPos(list, nullptr, scaled(32), scaled(29), scaled(274), scaled(126), SWP_NOZORDER);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
    SendMessageW(list, LB_SETITEMHEIGHT, 0, scaled(16));
    for (const ButtonInfo& button : kButtons) {
        SetWindowPos(control(button.id), nullptr, scaled(313), scaled(button.top), scaled(41),
                     scaled(21), SWP_NOZORDER);
        SendMessageW(control(button.id), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    // Without a region the window keeps its rectangle.
    if (const HRGN shape = scaledRegion(picture_, dpi)) SetWindowRgn(window_, shape, TRUE);
}

LRESULT CALLBACK RunListWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<RunListWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT CALLBACK RunListWindow::FileListWndProc(HWND list, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    auto* self = reinterpret_cast<RunListWindow*>(
        GetWindowLongPtrW(GetParent(list), GWLP_USERDATA));
    if (message == WM_DROPFILES) {
        self->appendDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return CallWindowProcW(self->listProc_, list, message, wParam, lParam);
}

LRESULT RunListWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case rlid::kBrowse: browse(); return 0;
                case rlid::kDelList: removeSelected(); return 0;
                case rlid::kClearList: clearList(); return 0;
                case rlid::kSaveList: saveList(); return 0;
                case rlid::kCloseListForm:
                case IDCANCEL: closeList(); return 0;
                case rlid::kFileList:
                    if (HIWORD(wParam) == LBN_DBLCLK) fileDoubleClicked();
                    return 0;
            }
            return 0;
        case WM_DRAWITEM:
            drawGreenButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORLISTBOX:
            SetTextColor(reinterpret_cast<HDC>(wParam), kListText);
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        case WM_PAINT:
            paint();
            return 0;
        case WM_LBUTTONUP:  // on the picture
            pictureClicked();
            return 0;
        case WM_CLOSE:
            close();
            return 0;
        case WM_DPICHANGED:
            layout(HIWORD(wParam));
            return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void RunListWindow::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    BITMAP info{};
    if (picture_ && GetObjectW(picture_, sizeof info, &info) != 0) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, picture_);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth,
                   info.bmHeight, blend);
        SelectObject(source, old);
        DeleteDC(source);
    }
    EndPaint(window_, &paint);
}

void RunListWindow::showBeside(HWND settingsDialog) {
    owner_ = settingsDialog;
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(settingsDialog));
    RECT dialog{}, list{};
    GetWindowRect(settingsDialog, &dialog);
    GetWindowRect(window_, &list);
    const UINT dpi = GetDpiForWindow(settingsDialog);
    const ScreenRect placed = offsetFrom(
        toScreenRect(dialog), scaledForDpi(kRunListOffsetX, dpi), scaledForDpi(kRunListOffsetY, dpi),
        {list.right - list.left, list.bottom - list.top}, monitorWorkArea(dialog));
    SetWindowPos(window_, HWND_TOP, placed.left, placed.top, 0, 0, SWP_NOSIZE);
    windowShown();
    closed_ = false;
    ShowWindow(window_, SW_SHOW);
    SetFocus(control(rlid::kFileList));
    runModalLoop(window_, settingsDialog, [this] { return closed_; });
}

void RunListWindow::windowShown() {
    SendMessageW(control(rlid::kFileList), LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : loadRunList(config_, state_.taskIdentifier)) append(toWide(entry));
}

void RunListWindow::close() {
    closed_ = true;
    if (owner_) EnableWindow(owner_, TRUE);
    ShowWindow(window_, SW_HIDE);
}

void RunListWindow::append(const std::wstring& path) {
    SendMessageW(control(rlid::kFileList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

// Each path whole, however long: the drop tells each one's length.
void RunListWindow::appendDropped(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        append(path);
    }
    DragFinish(drop);
}

std::vector<std::string> RunListWindow::entries() const {
    const HWND list = control(rlid::kFileList);
    std::vector<std::string> result;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        result.push_back(toUtf8(text));
    }
    return result;
}

void RunListWindow::browse() {
    std::wstring file(32768, L'\0');  // the longest path Windows has
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = L"所有文件\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = L"浏览";
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING |
                   OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) return;
    file.resize(std::wcslen(file.c_str()));
    append(file);
}

void RunListWindow::removeSelected() {
    const HWND list = control(rlid::kFileList);
    // From the last down, so that the indexes still to go stay valid.
    for (int i = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i) {
        if (SendMessageW(list, LB_GETSEL, i, 0) > 0) SendMessageW(list, LB_DELETESTRING, i, 0);
    }
}

void RunListWindow::clearList() {
    SendMessageW(control(rlid::kFileList), LB_RESETCONTENT, 0, 0);
}

void RunListWindow::saveList() {
    if (saveRunListOrTell(config_, state_.taskIdentifier, entries(), errorBox_)) close();
}

void RunListWindow::fileDoubleClicked() {
    const HWND list = control(rlid::kFileList);
    const LRESULT current = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    if (current < 0 || current >= SendMessageW(list, LB_GETCOUNT, 0, 0)) return;
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, current, 0)) + 1,
                      L'\0');
    const std::size_t bytes = text.size() * sizeof(wchar_t);
    SendMessageW(list, LB_GETTEXT, current, reinterpret_cast<LPARAM>(text.data()));
    if (!OpenClipboard(window_)) return;
    EmptyClipboard();
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace kelvaro::win32
