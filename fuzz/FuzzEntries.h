#pragma once
// One entry per fuzz target, shared by the libFuzzer executables and the corpus replay test.
// Each entry feeds arbitrary bytes to a parser and checks what must hold for any input; a
// broken property throws FuzzFailure (libFuzzer reports the uncaught exception as a crash).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kelvaro::fuzz {

struct FuzzFailure : std::logic_error {
    using std::logic_error::logic_error;
};

void iniDocument(std::string_view input);
void scramble(std::string_view input);
void timeText(std::string_view input);
void dateText(std::string_view input);
void dateTimeText(std::string_view input);
void integerText(std::string_view input);

using Entry = void (*)(std::string_view);

struct Target {
    const char* name;  // also the corpus folder: fuzz/corpus/<name>
    Entry entry;
};

inline constexpr Target kTargets[] = {
    {"ini", iniDocument}, {"scramble", scramble},     {"time", timeText},
    {"date", dateText},   {"datetime", dateTimeText}, {"integer", integerText},
};

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kelvaro::fuzz
