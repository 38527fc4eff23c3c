#include "platform/windows/WindowsConditionSources.h"

// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <netioapi.h>
// clang-format on

namespace kelvaro {
namespace {

std::uint64_t ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// Both counts are 32-bit milliseconds since start-up: the unsigned difference survives
// their wrap after 49.7 days.
std::optional<std::chrono::milliseconds> WindowsIdleTime::idleTime() {
    LASTINPUTINFO input{};
    input.cbSize = sizeof input;
    if (!GetLastInputInfo(&input)) return std::nullopt;
    const DWORD idle = GetTickCount() - input.dwTime;
    return std::chrono::milliseconds(idle);
}

// The filter drivers' views of an adapter repeat its traffic: only the adapters themselves.
std::optional<std::uint64_t> WindowsNetworkCounters::totalBytes() {
    MIB_IF_TABLE2* table = nullptr;
    if (GetIfTable2(&table) != NO_ERROR || table == nullptr) return std::nullopt;
    std::optional<std::uint64_t> total;
    for (ULONG i = 0; i < table->NumEntries; ++i) {
        const MIB_IF_ROW2& row = table->Table[i];
        if (row.Type == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        if (row.InterfaceAndOperStatusFlags.FilterInterface) continue;
        total = total.value_or(0) + row.InOctets + row.OutOctets;
    }
    FreeMibTable(table);
    return total;
}

// The kernel's time includes the idle time.
std::optional<ProcessorTimes> WindowsProcessorCounters::times() {
    FILETIME idle{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
    const std::uint64_t total = ticks(kernel) + ticks(user);
    return ProcessorTimes{total - ticks(idle), total};
}

std::chrono::milliseconds TickCountClock::now() const {
    return std::chrono::milliseconds(GetTickCount64());
}

}  // namespace kelvaro
