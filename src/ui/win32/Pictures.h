#pragma once
// The program icon and the project's pictures (assets/), built into the executable by
// Pictures.rc.in; the pictures are PNG, decoded with the Windows Imaging Component.
#include <windows.h>

namespace kelvaro::win32 {

// The program icon at the system's size for `metric` (SM_CXICON, SM_CXSMICON); the
// system's application icon where the executable has none. Shared: never destroyed.
HICON programIcon(int metric);

// Resource names, as Pictures.rc.in gives them.
inline constexpr const wchar_t* kTitleBarPicture = L"POPUP_TITLEBAR";
inline constexpr const wchar_t* kControlBoxPicture = L"POPUP_CONTROLBOX";
inline constexpr const wchar_t* kOwnClosePicture = L"POPUP_OWNCLOSE";
inline constexpr const wchar_t* kRunListPicture = L"RUNLIST_BACKGROUND";
inline constexpr const wchar_t* kPageButtonPicture = L"TASKSETTINGS_PAGE";
inline constexpr const wchar_t* kPageButtonDownPicture = L"TASKSETTINGS_PAGE_DOWN";
inline constexpr const wchar_t* kAboutPicture = L"ABOUT";

// A 32-bit top-down picture with premultiplied alpha (for AlphaBlend); nullptr when the
// resource is missing or cannot be decoded. The caller deletes it.
HBITMAP loadPicture(const wchar_t* resourceName);

// Draws the picture at its own size with its transparency.
void drawPicture(HDC dc, HBITMAP picture, int left, int top);
// Draws the picture stretched over `box`, with its transparency; false for no picture.
bool drawPictureStretched(HDC dc, HBITMAP picture, const RECT& box);

}  // namespace kelvaro::win32
