#pragma once
// Where failures go that no window can show, or that must be kept beside the box that told
// the user: the journal on Linux, the debugger's output on Windows.
#include <string>

namespace kelvaro {

class Log {
public:
    virtual ~Log() = default;
    virtual void warning(const std::string& text) = 0;
};

}  // namespace kelvaro
