#pragma once
// The program's own addresses behind its link labels. Fixed: no link opens anything else.
namespace kelvaro {

inline constexpr const char* kWebSite = "https://kelvaro.example/";
inline constexpr const char* kMailLink = "mailto:author@kelvaro.example";

}  // namespace kelvaro
