/*
 * Converts text between UTF-8 (or another code page) and UTF-16 with the Win32 converters, each in
 * two passes: first measuring the output length, then filling a string of exactly that size; also
 * turns a system error code into its message text.
 */
#include "platform/windows/WideText.h"
#include "translation/Translation.h"

#include <windows.h>

namespace kelvaro {

namespace {

std::wstring decode(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // A failed conversion gives length zero, and so an empty string.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring toWide(std::string_view utf8) {
    return decode(utf8, CP_UTF8);
}

std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string codePageToUtf8(std::string_view text, unsigned int codePage) {
    return toUtf8(decode(text, codePage));
}

std::string systemErrorText(unsigned long error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Language id 0 lets the system choose the language; the trailing line break and blanks of
    // system messages are trimmed below.
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    // With no message text, the result is the translated label followed by the code number.
    if (text.empty()) return tr("错误 ") + std::to_string(error);
    return toUtf8(text);
}

}  // namespace kelvaro
