#pragma once
// Obfuscation of the free-text values SoundPath, MSGText and FilePath<n>. The key is a
// constant of the file format, not a secret.
#include <string>
#include <string_view>

namespace kelvaro {

std::string ScrambleText(std::string_view plain);
std::string UnscrambleText(std::string_view stored);

}  // namespace kelvaro
