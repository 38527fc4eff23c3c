// The advanced settings dialog's messages: its controls' clicks and changes, colours,
// painting and closing.
#include "ui/win32/AdvancedSettingsDialog.h"

#include <commctrl.h>

#include "ui/win32/DialogKeyRoles.h"
#include "ui/win32/GreenLook.h"

namespace kelvaro::win32 {

namespace {

const COLORREF kArea = RGB(0xc0, 0xdc, 0xc0);
const COLORREF kText = RGB(0x1d, 0x3a, 0x1d);
const COLORREF kEditBorder = RGB(0x5a, 0x9e, 0x5a);
const COLORREF kHint = RGB(0xb0, 0x00, 0x00);
// The green area as left, top, right and bottom at 96 DPI. Both paint and controlColours scale
// this one rectangle, so the fill and the controls' colours agree on its edges.
constexpr RECT kArea96{6, 6, 354, 160};
constexpr int kAreaRadius96 = 3;

// Made on first use and kept for the life of the program, shared by painting and by every
// control's colour answer.
HBRUSH areaBrush() {
    static const HBRUSH area = CreateSolidBrush(kArea);
    return area;
}

}  // namespace

// A click in the path picks the own sound, as typing there does.
LRESULT CALLBACK AdvancedSettingsDialog::soundEditProc(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    // `self` is the dialog pointer given when the edit was subclassed. The message still goes on
    // to the edit, so the edit takes focus and the caret as usual.
    if (message == WM_LBUTTONDOWN) reinterpret_cast<AdvancedSettingsDialog*>(self)->logic_.soundEditClicked();
    // The subclass is removed as the edit's window is destroyed.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, soundEditProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT AdvancedSettingsDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_CLOSE:  // the title bar's close button
            // Returning 0 without passing the message on keeps the default handler from destroying
            // the window. The logic decides what happens, and closeDialog only hides the dialog.
            logic_.cancel();
            return 0;
        case DM_GETDEFID:
            // Enter's default button is found by its caption, not by IDOK.
            return defaultButtonAnswer(window(), SettingsDialog::AdvancedSettings);
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Any owner-drawn control that is not the link is drawn as a green button.
            if (!link_->draw(item)) drawGreenButton(item);
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            return controlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_PAINT:
            paint();
            return 0;
    }
    return Window::handle(message, wParam, lParam);
}

void AdvancedSettingsDialog::command(int id, int code) {
    switch (id) {
        case kSoundEdit:
            // EN_CHANGE also arrives when code sets the text. settingText_ marks those changes, so
            // only the user's edits reach the logic.
            if (code == EN_CHANGE && !settingText_) logic_.SoundEditChange();
            return;
        case kHotKeyEdit:
            if (code == EN_CHANGE) logic_.HotKeyEditChange();
            return;
        case kOpenSoundPath:
            return logic_.chooseSoundFile();
        case kOwnHotKey:
            return logic_.ownHotKeyClicked();
        case kFreewareLink:
            return link_->open();
        case kYesButton:
            return logic_.confirm();
        case kCloseButton:
            return logic_.cancel();
    }
}

// Controls on the green area take its colour; the path and the hot key are white boxes.
LRESULT AdvancedSettingsDialog::controlColours(HDC dc, HWND child) {
    const int id = GetDlgCtrlID(child);
    SetTextColor(dc, id == kHotKeyHint ? kHint : kText);
    if (id == kSoundEdit || id == kHotKeyEdit) {
        SetBkColor(dc, RGB(0xff, 0xff, 0xff));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    RECT box{};
    GetWindowRect(child, &box);
    MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&box), 2);
    const RECT area = scaled(kArea96);
    // Only the vertical span is tested. A control whose top or bottom lies outside the area, such
    // as one with a 96-DPI top of 166, below the bottom of 160, gets the window background.
    if (box.top < area.top || box.bottom > area.bottom) return onBackground(dc);
    SetBkColor(dc, kArea);
    return reinterpret_cast<LRESULT>(areaBrush());
}

void AdvancedSettingsDialog::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window(), &ps);
    const RECT area = scaled(kArea96);
    const int radius = scaledForDpi(kAreaRadius96, dpi());
    const HGDIOBJ oldBrush = SelectObject(dc, areaBrush());
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // With the null pen, RoundRect fills one pixel short on the right and bottom, so both are
    // extended by one. The corner ellipse is twice the radius.
    RoundRect(dc, area.left, area.top, area.right + 1, area.bottom + 1, radius * 2, radius * 2);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    // The path's box: white inside a green border around the edit.
    RECT edit{};
    GetWindowRect(control(kSoundEdit), &edit);
    MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&edit), 2);
    // The box is one pixel out from the edit, so the white fill and the frame sit around the edit
    // rather than under it.
    InflateRect(&edit, 1, 1);
    FillRect(dc, &edit, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    drawRoundFrame(dc, edit, kEditBorder, scaledForDpi(2, dpi()));
    EndPaint(window(), &ps);
}

}  // namespace kelvaro::win32
