#pragma once
// The program's texts for Win32 controls: the core's tr(), widened for the W functions.
#include <string>

#include "platform/windows/WideText.h"
#include "translation/Translation.h"

namespace kelvaro::win32 {

// A translated text that a W function takes as it is: it lives until the end of the call
// it is written in, so it is never kept as a pointer.
class ShownText : public std::wstring {
public:
    explicit ShownText(std::wstring text) : std::wstring(std::move(text)) {}
    operator const wchar_t*() const { return c_str(); }
};

inline ShownText wtr(const char* source) {
    return ShownText(toWide(kelvaro::tr(source)));
}

inline ShownText wtrf(const char* source, std::initializer_list<std::string_view> arguments) {
    return ShownText(toWide(kelvaro::trf(source, arguments)));
}

}  // namespace kelvaro::win32
