// One libFuzzer executable per entry; the build names it with KELVARO_FUZZ_TARGET.
#include <cstdlib>
#include <string_view>

#include "FuzzEntries.h"

namespace {

kelvaro::fuzz::Entry findEntry() {
    for (const auto& target : kelvaro::fuzz::kTargets) {
        if (std::string_view(target.name) == KELVARO_FUZZ_TARGET) return target.entry;
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kelvaro::fuzz::Entry entry = findEntry();
    entry(kelvaro::fuzz::asText(data, size));
    return 0;
}
