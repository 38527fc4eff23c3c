/*
 * Each warning goes out as one prefixed, newline-ended line converted to UTF-16.
 */
#include "platform/windows/DebuggerLog.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

void DebuggerLog::warning(const std::string& text) {
    OutputDebugStringW(toWide("kelvaro: " + text + "\n").c_str());
}

}  // namespace kelvaro
