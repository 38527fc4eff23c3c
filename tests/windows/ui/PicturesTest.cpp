/*
 * Checks the picture resources: each loads as a 32-bit bitmap at its expected size, and a missing
 * name gives null. It also checks that the program icon comes at the system's icon sizes and
 * differs from the stock application icon, and that drawPicture paints onto a device context.
 */
#include "ui/win32/Pictures.h"

#include <gtest/gtest.h>

namespace kelvaro::win32 {
namespace {

struct PictureCase {
    const char* name;
    const wchar_t* resource;
    int width;
    int height;
};

class Pictures : public testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, EachAssetLoadsAtItsOwnSize) {
    // The caller owns the returned bitmap and deletes it at the end.
    const HBITMAP picture = loadPicture(GetParam().resource);
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    // GetObjectW fills in the bitmap's width, height and bits per pixel.
    GetObjectW(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, GetParam().width);
    EXPECT_EQ(info.bmHeight, GetParam().height);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, Pictures,
    testing::Values(PictureCase{"TitleBar", kTitleBarPicture, 237, 24},
                    PictureCase{"ControlBox", kControlBoxPicture, 16, 16},
                    PictureCase{"OwnClose", kOwnClosePicture, 16, 16},
                    PictureCase{"RunList", kRunListPicture, 382, 193},
                    PictureCase{"PageButton", kPageButtonPicture, 80, 26},
                    PictureCase{"PageButtonDown", kPageButtonDownPicture, 80, 26},
                    PictureCase{"About", kAboutPicture, 491, 271}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pictures, TheProgramIconAtTheSystemsSizes) {
    // SM_CXICON is the large icon size and SM_CXSMICON the small one; each icon's width is
    // compared with its metric.
    for (const int metric : {SM_CXICON, SM_CXSMICON}) {
        const HICON icon = programIcon(metric);
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon, LoadIconW(nullptr, IDI_APPLICATION)) << "the executable's own icon";
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP picture{};
        GetObjectW(info.hbmColor, sizeof picture, &picture);
        EXPECT_EQ(picture.bmWidth, GetSystemMetrics(metric));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST(Pictures, AMissingResourceIsNoPicture) {
    EXPECT_EQ(loadPicture(L"NO_SUCH_PICTURE"), nullptr);
}

TEST(Pictures, DrawnPicturesCoverWhatTheyShow) {
    const HBITMAP title = loadPicture(kTitleBarPicture);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // The canvas is made compatible with the screen and not with the memory DC, which starts with
    // a one-pixel monochrome bitmap.
    const HBITMAP canvas = CreateCompatibleBitmap(screen, 237, 24);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, canvas);
    RECT all{0, 0, 237, 24};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    drawPicture(dc, title, 0, 0);
    // (118, 12) is the centre of the 237x24 title bar, painted over a white background.
    EXPECT_NE(GetPixel(dc, 118, 12), RGB(255, 255, 255)) << "the title bar is not white";
    // The DC is deleted before the canvas, so the canvas is no longer selected into a DC when it
    // is deleted.
    DeleteDC(dc);
    DeleteObject(canvas);
    DeleteObject(title);
}

}  // namespace
}  // namespace kelvaro::win32
