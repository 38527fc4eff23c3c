/*
 * Builds the run-file list window and forwards its input to a RunListEditor. The constructor
 * creates the shaped popup with its list and owner-drawn buttons; button clicks map by control ID
 * onto the editor's member functions, and files dropped on the list reach appendDropped through a
 * subclass. showBeside places the window next to the settings dialog and runs a modal loop until
 * closeList sets closed_. The editor reads and changes the list through the RunListView overrides,
 * which wrap listbox messages.
 */
#include "ui/win32/RunListWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "platform/windows/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/GreenLook.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/MonitorWorkArea.h"
#include "ui/win32/Pictures.h"
#include "ui/win32/ShapedRegion.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kListText = RGB(0x00, 0x80, 0x00);

// The list's own font: Tahoma, 11 pixels high at 96 DPI.
HFONT listFontForDpi(UINT dpi) {
    // A negative height selects the font by character height rather than cell height.
    return CreateFontW(-scaledForDpi(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH, L"Tahoma");
}

// The picture's outline at the window's DPI; nullptr when the picture has none.
HRGN scaledRegion(HBITMAP picture, UINT dpi) {
    const HRGN region = regionFromBitmap(picture);
    // At 96 DPI the bitmap's outline is used as it is; otherwise its rectangles are read out and
    // rebuilt through a scaling transform, for example 1.5 at 144 DPI.
    if (region == nullptr || dpi == USER_DEFAULT_SCREEN_DPI) return region;
    // Called with no buffer, GetRegionData returns the number of bytes the region data needs.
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
    : logic_(*this, config, state, errorBox_), picture_(loadPicture(kRunListPicture)) {
    create({kRunListClass, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
           {WS_POPUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW, wtr("运行文件选项"),
            nullptr, {0, 0, kWidth, kHeight}});
    // The error box's owner can be set only once the window exists; from then on message boxes are
    // modal over this window.
    errorView_.owner = window();
    buildControls();
    // laidOut looks up the list control, so it comes after buildControls.
    laidOut(dpi());
}

RunListWindow::~RunListWindow() {
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(picture_), static_cast<HGDIOBJ>(listFont_)}) {
        if (object) DeleteObject(object);
    }
}

void RunListWindow::buildControls() {
    const HWND list = addControl(L"LISTBOX", wtr("运行文件列表"),
                                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                     LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                                 {32, 29, 274, 126}, rlid::kFileList);
    // fileListProc takes the dropped files, everything else goes to the list's own.
    SetWindowSubclass(list, fileListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    DragAcceptFiles(list, TRUE);
    // Button IDs run from kBrowse to kCloseListForm in RunListButtons() order, which runCommand
    // relies on to index back into the same table.
    int id = rlid::kBrowse;
    for (const RunListButton& button : RunListButtons()) {
        const Place at = button.at;
        addControl(L"BUTTON", wtr(button.caption), WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                   {at.left, at.top, at.width, at.height}, id++);
    }
}

// The list's font and lines, the window's size and outline at `dpi`.
void RunListWindow::laidOut(UINT dpi) {
    const HFONT old = listFont_;
    listFont_ = listFontForDpi(dpi);
    const HWND list = control(rlid::kFileList);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
    SendMessageW(list, LB_SETITEMHEIGHT, 0, scaledForDpi(16, dpi));
    if (old) DeleteObject(old);
    fitClient({kWidth, kHeight});
    // Without a region the window keeps its rectangle.
    if (const HRGN shape = scaledRegion(picture_, dpi)) SetWindowRgn(window(), shape, TRUE);
}

LRESULT CALLBACK RunListWindow::fileListProc(HWND list, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    if (message == WM_DROPFILES) {
        // self is the this pointer given to SetWindowSubclass in buildControls.
        reinterpret_cast<RunListWindow*>(self)->appendDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    // The subclass is removed as the list is finally destroyed, and the message still goes on down
    // the chain.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(list, fileListProc, 1);
    return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT RunListWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            runCommand(LOWORD(wParam), HIWORD(wParam));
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
        // A click on the window's picture, outside every control, closes the list just as WM_CLOSE
        // does.
        case WM_LBUTTONUP:  // on the picture
        case WM_CLOSE:
            logic_.closeList();
            return 0;
    }
    return Window::handle(message, wParam, lParam);
}

void RunListWindow::runCommand(int id, int notification) {
    // Button IDs are offsets into RunListButtons(): kSaveList 104 minus kBrowse 101 selects entry
    // 3, whose member function pointer is called on logic_.
    if (id >= rlid::kBrowse && id <= rlid::kCloseListForm) {
        (logic_.*RunListButtons()[id - rlid::kBrowse].click)();
    } else if (id == IDCANCEL) {
        logic_.closeList();
    } else if (id == rlid::kFileList && notification == LBN_DBLCLK) {
        logic_.fileDoubleClicked();
    }
}

void RunListWindow::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window(), &paint);
    RECT client{};
    GetClientRect(window(), &client);
    drawPictureStretched(dc, picture_, client);
    EndPaint(window(), &paint);
}

void RunListWindow::showBeside(HWND settingsDialog) {
    owner_ = settingsDialog;
    // GWLP_HWNDPARENT on a popup sets its owner, which keeps the list above the settings dialog.
    SetWindowLongPtrW(window(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(settingsDialog));
    RECT dialog{}, list{};
    GetWindowRect(settingsDialog, &dialog);
    GetWindowRect(window(), &list);
    const UINT dpi = GetDpiForWindow(settingsDialog);
    // The offsets are scaled with the dialog's DPI, and offsetFrom receives the work area of the
    // dialog's monitor.
    const ScreenRect placed = offsetFrom(
        toScreenRect(dialog), scaledForDpi(kRunListOffsetX, dpi), scaledForDpi(kRunListOffsetY, dpi),
        {list.right - list.left, list.bottom - list.top}, monitorWorkArea(dialog));
    SetWindowPos(window(), HWND_TOP, placed.left, placed.top, 0, 0, SWP_NOSIZE);
    logic_.windowShown();
    // closed_ is reset before the loop starts, so an earlier close cannot end this one at once.
    closed_ = false;
    ShowWindow(window(), SW_SHOW);
    SetFocus(control(rlid::kFileList));
    // Blocks here until closeList, called by the editor while the loop runs, sets closed_.
    runModalLoop(window(), settingsDialog, [this] { return closed_; });
}

// Saved or not, the settings dialog reads the list from the file.
void RunListWindow::closeList(bool) {
    closed_ = true;
    // The owner is enabled before the window is hidden, so that activation can go back to it.
    if (owner_) EnableWindow(owner_, TRUE);
    ShowWindow(window(), SW_HIDE);
}

void RunListWindow::append(const std::wstring& path) {
    SendMessageW(control(rlid::kFileList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

// Each path whole, however long: the drop tells each one's length.
void RunListWindow::appendDropped(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call, with no buffer, gives the length without the terminator, and +1 makes
        // room for it; the second returns the count of characters copied, which trims the string.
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
        // LB_GETTEXTLEN leaves out the terminator; the string is then cut to the length LB_GETTEXT
        // reports.
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        result.push_back(toUtf8(text));
    }
    return result;
}

void RunListWindow::setEntries(const std::vector<std::string>& entries) {
    SendMessageW(control(rlid::kFileList), LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) appendEntry(entry);
}

void RunListWindow::appendEntry(const std::string& path) {
    append(toWide(path));
}

std::optional<std::string> RunListWindow::chooseFile() {
    const auto file =
        chooseFileToOpen(window(), fileFilter(wtr("所有文件"), L"*.*"), wtr("浏览"), L"", 0);
    if (!file) return std::nullopt;
    return toUtf8(*file);
}

void RunListWindow::removeSelectedEntries() {
    const HWND list = control(rlid::kFileList);
    // From the last down, so that the indexes still to go stay valid.
    for (int i = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i) {
        if (SendMessageW(list, LB_GETSEL, i, 0) > 0) SendMessageW(list, LB_DELETESTRING, i, 0);
    }
}

void RunListWindow::copyCurrentEntry() {
    const HWND list = control(rlid::kFileList);
    const LRESULT current = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    // No caret item (minus one) or an index beyond the list copies nothing.
    if (current < 0 || current >= SendMessageW(list, LB_GETCOUNT, 0, 0)) return;
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, current, 0)) + 1,
                      L'\0');
    // The byte count includes the terminating null, which CF_UNICODETEXT text requires.
    const std::size_t bytes = text.size() * sizeof(wchar_t);
    SendMessageW(list, LB_GETTEXT, current, reinterpret_cast<LPARAM>(text.data()));
    if (!OpenClipboard(window())) return;
    EmptyClipboard();
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds, the clipboard owns the memory; only a refusal leaves it
        // to be freed here.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

}  // namespace kelvaro::win32
