#include "platform/windows/WindowsClock.h"

#include <windows.h>

namespace kelvaro {

DateTime WindowsClock::now() const {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return encodeDateTime(CivilDateTime{local.wYear, local.wMonth, local.wDay, local.wHour,
                                        local.wMinute, local.wSecond, local.wMilliseconds});
}

}  // namespace kelvaro
