#pragma once
// Warnings to the debugger's output (OutputDebugString), where tools such as DebugView and
// Wine's debug channel read them.
#include "platform/Log.h"

namespace kelvaro {

class DebuggerLog : public Log {
public:
    void warning(const std::string& text) override;
};

}  // namespace kelvaro
