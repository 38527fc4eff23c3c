/*
 * RGB colours as plain integer triples with memberwise equality, plus the named colours the
 * program uses for status and message text.
 */
#pragma once

namespace kelvaro {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kWhite{255, 255, 255};
}  // namespace colors

}  // namespace kelvaro
