/*
 * Reads the network and processor counters from files under a /proc root that can be swapped, and
 * reads the boot clock. Each counter call reads its file afresh with readFile and passes the text
 * to parseNetDev or parseProcStat, which are kept apart so plain text can be parsed directly. A
 * missing file and text that does not parse both give nullopt.
 */
#include "platform/linux/system/ProcCounters.h"

#include <time.h>

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace kelvaro {
namespace {

// Leading spaces and tabs go; at the end a carriage return goes as well, for text with CRLF line
// ends.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads the unsigned numbers at the start of a line into `values`, in order, stopping at
// the first word that is none; how many were read.
template <std::size_t N>
std::size_t readNumbers(std::string_view text, std::array<std::uint64_t, N>& values) {
    // from_chars takes no sign and no blank, so each number is found by skipping blanks first; a
    // sign, a word or an overflow ends the count. Example: "  5 7 x 9" reads 5 and 7 and returns
    // 2.
    std::size_t count = 0;
    for (; count < N; ++count) {
        const auto start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), values[count]);
        if (error != std::errc()) break;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return count;
}

// Binary mode, so the text reaches the parsers exactly as the kernel wrote it.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::uint64_t> parseNetDev(std::string_view text) {
    std::optional<std::uint64_t> total;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then the rest of the text is that line and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;  // the two heading lines
        const std::string_view name = trimmed(line.substr(0, colon));
        // Loopback traffic never leaves the machine. A name holding '|' is skipped too.
        if (name == "lo" || name.find('|') != std::string_view::npos) continue;
        // Received bytes first, sent bytes ninth.
        std::array<std::uint64_t, 9> values{};
        // A line with fewer than nine numbers is dropped rather than summed from zeros.
        if (readNumbers(line.substr(colon + 1), values) < values.size()) continue;
        // Example: "eth0: 1000 5 0 0 0 0 0 0 2000 ..." adds 1000 + 2000 = 3000. The total stays
        // empty until one interface line reads.
        total = total.value_or(0) + values[0] + values[8];
    }
    // Only the loopback, or nothing that reads: no network to watch.
    return total;
}

std::optional<ProcessorTimes> parseProcStat(std::string_view text) {
    if (text.substr(0, 4) != "cpu ") return std::nullopt;
    // user nice system idle iowait irq softirq steal; older kernels stop earlier.
    std::array<std::uint64_t, 8> fields{};
    // With no newline, find gives npos, and the length npos - 4 still reaches the end of the text.
    // At least user, nice, system and idle must read; fields that are missing stay zero.
    if (readNumbers(text.substr(4, text.find('\n') - 4), fields) < 4) return std::nullopt;
    const auto& [user, nice, system, idle, iowait, irq, softirq, steal] = fields;
    // Example: "cpu 10 2 3 100 5" gives busy 10 + 2 + 3 = 15 and all 15 + 100 + 5 = 120.
    const std::uint64_t busy = user + nice + system + irq + softirq + steal;
    return ProcessorTimes{busy, busy + idle + iowait};
}

std::optional<std::uint64_t> ProcNetworkCounters::totalBytes() {
    const auto text = readFile(proc_ / "net" / "dev");
    return text ? parseNetDev(*text) : std::nullopt;
}

std::optional<ProcessorTimes> ProcProcessorCounters::times() {
    const auto text = readFile(proc_ / "stat");
    return text ? parseProcStat(*text) : std::nullopt;
}

std::chrono::milliseconds BootClock::now() const {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Whole seconds plus the nanoseconds cut down to whole milliseconds.
    return std::chrono::seconds(now.tv_sec) +
           std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace kelvaro
