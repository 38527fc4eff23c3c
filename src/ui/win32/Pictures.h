#pragma once
// The project's pictures (assets/), built into the executable as PNG resources by
// Pictures.rc.in and decoded with the Windows Imaging Component.
#include <windows.h>

namespace kelvaro {

// Resource names, as Pictures.rc gives them.
inline constexpr const wchar_t* kTitleBarPicture = L"POPUP_TITLEBAR";
inline constexpr const wchar_t* kControlBoxPicture = L"POPUP_CONTROLBOX";
inline constexpr const wchar_t* kOwnClosePicture = L"POPUP_OWNCLOSE";
inline constexpr const wchar_t* kRunListPicture = L"RUNLIST_BACKGROUND";
inline constexpr const wchar_t* kAboutPicture = L"ABOUT";

// A 32-bit top-down picture with premultiplied alpha (for AlphaBlend); nullptr when the
// resource is missing or cannot be decoded. The caller deletes it.
HBITMAP loadPicture(const wchar_t* resourceName);

// Draws the picture at its own size with its transparency.
void drawPicture(HDC dc, HBITMAP picture, int left, int top);

}  // namespace kelvaro
