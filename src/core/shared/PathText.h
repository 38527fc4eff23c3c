#pragma once
// Paths as texts, for both systems the program runs on: "/" separates folders everywhere,
// "\" only in a Windows path (one that begins with a drive such as "C:" or with "\\"), since
// on Linux it is an ordinary character of a file name.
#include <string>
#include <string_view>

namespace kelvaro {

bool isWindowsPath(std::string_view path);
// The separator the path itself uses: "\" for a Windows path, else "/".
char pathSeparatorOf(std::string_view path);
// Where the last folder separator is, or npos.
std::size_t lastPathSeparator(std::string_view path);

}  // namespace kelvaro
