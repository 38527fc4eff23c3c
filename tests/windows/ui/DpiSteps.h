#pragma once
// The DPI change Windows sends a window moved to another monitor, and the check that its
// children and client are 1.5 times as large at 144 DPI and back where they were at 96.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro::win32 {

// Left, top, width and height in the parent's client.
inline RECT placeOf(HWND window) {
    RECT at{};
    GetWindowRect(window, &at);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&at), 2);
    return {at.left, at.top, at.right - at.left, at.bottom - at.top};
}

inline RECT clientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

inline std::vector<RECT> placesOfChildren(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::vector<RECT> places;
    for (HWND child : children) places.push_back(placeOf(child));
    return places;
}

// WM_DPICHANGED with a suggested rectangle 30 pixels right of and 20 below the window.
inline void changeDpi(HWND window, UINT dpi) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT suggested{frame.left + 30, frame.top + 20, frame.right + 30, frame.bottom + 20};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT moved{};
    GetWindowRect(window, &moved);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
}

inline void expectOneAndAHalfTimes(const RECT& at144, const RECT& at96) {
    EXPECT_NEAR(at144.left, at96.left * 1.5, 1);
    EXPECT_NEAR(at144.top, at96.top * 1.5, 1);
    EXPECT_NEAR(at144.right, at96.right * 1.5, 1);
    EXPECT_NEAR(at144.bottom, at96.bottom * 1.5, 1);
}

// The client at 1.5 times its 96-DPI size. A system caption keeps its 96-DPI height under
// Wine, which does not move the window to another DPI: there the frame is what a 144-DPI
// caption around that client needs.
inline void expectClientOneAndAHalfTimes(HWND window, const RECT& client96) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    if ((style & WS_CAPTION) != WS_CAPTION) {
        expectOneAndAHalfTimes(clientOf(window), client96);
        return;
    }
    RECT expected{0, 0, MulDiv(client96.right, 3, 2), MulDiv(client96.bottom, 3, 2)};
    AdjustWindowRectExForDpi(&expected, style, FALSE,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), 144);
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
    EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
}

// `controls` and the client at 1.5 times their 96-DPI places; back at 96, every child and
// the client exactly where they were.
inline void expectScalesAndComesBack(HWND window, const std::vector<HWND>& controls) {
    const RECT client96 = clientOf(window);
    const std::vector<RECT> children96 = placesOfChildren(window);
    std::vector<RECT> controls96;
    for (HWND control : controls) controls96.push_back(placeOf(control));
    changeDpi(window, 144);
    expectClientOneAndAHalfTimes(window, client96);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        expectOneAndAHalfTimes(placeOf(controls[i]), controls96[i]);
    }
    changeDpi(window, 96);
    const RECT client = clientOf(window);
    EXPECT_TRUE(EqualRect(&client, &client96));
    const std::vector<RECT> children = placesOfChildren(window);
    ASSERT_EQ(children.size(), children96.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(EqualRect(&children[i], &children96[i]));
    }
}

}  // namespace kelvaro::win32
