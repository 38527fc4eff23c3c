#pragma once
// The program's texts for Win32 controls: the core's tr(), widened for the W functions.
#include <string>

#include "platform/windows/WideText.h"
#include "translation/Translation.h"

namespace kelvaro::win32 {

inline std::wstring wtr(const char* source) {
    return toWide(kelvaro::tr(source));
}

inline std::wstring wtrf(const char* source, std::initializer_list<std::string_view> arguments) {
    return toWide(kelvaro::trf(source, arguments));
}

}  // namespace kelvaro::win32
