/*
 * Loads PNG pictures from RCDATA resources into 32-bit premultiplied DIB sections through the
 * Windows Imaging Component, draws them with per-pixel alpha, and loads the program icon.
 * loadPicture finds and locks the resource, starts COM for the duration of the call, and hands the
 * bytes to decode. In decode, ComPointer holders release each interface on every return.
 */
#include "ui/win32/Pictures.h"

#include <wincodec.h>

namespace kelvaro::win32 {

namespace {

// Releases a COM interface on every path out.
template <typename T>
class ComPointer {
public:
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    // out() gives the slot to a creating call and is meant for an empty holder, since a pointer
    // already held would be overwritten without Release.
    T** out() { return &pointer_; }
    T* operator->() const { return pointer_; }
    T* get() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};

HBITMAP decode(const BYTE* data, DWORD size) {
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // The || chain stops at the first failure, so no later call is made through an interface that
    // was never filled.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))) ||
        FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return nullptr;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = static_cast<LONG>(width);
    format.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture == nullptr) return nullptr;
    // Rows of 32-bit pixels need no padding: 4 bytes each, so a picture 16 pixels wide has a
    // 64-byte stride and 1024 bytes for 16 rows.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        DeleteObject(picture);
        return nullptr;
    }
    return picture;
}

}  // namespace

HICON programIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    const auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                   IMAGE_ICON, size, size, LR_SHARED));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

HBITMAP loadPicture(const wchar_t* resourceName) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, resourceName, MAKEINTRESOURCEW(10));  // RT_RCDATA
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) return nullptr;
    // COM may already be started on this thread in another mode; the factory works either way.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HBITMAP picture = decode(static_cast<const BYTE*>(data), SizeofResource(module, resource));
    // Only a successful CoInitializeEx, S_FALSE included, is balanced; a failure such as a
    // different apartment mode already on the thread is not.
    if (SUCCEEDED(com)) CoUninitialize();
    return picture;
}

void drawPicture(HDC dc, HBITMAP picture, int left, int top) {
    BITMAP info{};
    if (picture == nullptr || GetObjectW(picture, sizeof info, &info) == 0) return;
    drawPictureStretched(dc, picture, {left, top, left + info.bmWidth, top + info.bmHeight});
}

bool drawPictureStretched(HDC dc, HBITMAP picture, const RECT& box) {
    BITMAP info{};
    if (picture == nullptr || GetObjectW(picture, sizeof info, &info) == 0) return false;
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, picture);
    // AC_SRC_ALPHA with constant alpha 255 blends with the picture's own premultiplied alpha,
    // which decode produces as PBGRA.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The source size comes from GetObjectW, so AlphaBlend stretches the whole picture over box;
    // drawPicture passes a box of the picture's own size for a 1:1 copy.
    AlphaBlend(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, source, 0, 0,
               info.bmWidth, info.bmHeight, blend);
    // The memory DC's original bitmap is selected back before the DC is deleted, which releases
    // the picture from the DC and leaves it usable.
    SelectObject(source, old);
    DeleteDC(source);
    return true;
}

}  // namespace kelvaro::win32
