#pragma once
// The core speaks UTF-8, the wide Win32 API UTF-16: conversions at the boundary.
#include <string>
#include <string_view>

namespace kelvaro {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);
// Text of a Windows code page (such as CP_ACP or 936 for GBK) in UTF-8.
std::string codePageToUtf8(std::string_view text, unsigned int codePage);
// The system's message for an error code, in UTF-8 and without the trailing line break.
std::string systemErrorText(unsigned long error);

}  // namespace kelvaro
