#pragma once
// Start with Windows: values under the current user's Run key, each a quoted command line.
#include <string>

#include "platform/AutostartEntries.h"

namespace kelvaro {

inline constexpr const wchar_t* kRunKeyPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class RunKeyAutostartEntries : public AutostartEntries {
public:
    bool WriteRunValue(const std::string& name, const RunCommand& command) override;
    bool DeleteRunValue(const std::string& name) override;
    bool RunValueExists(const std::string& name) const override;
};

// The command line as Windows splits it back (CommandLineToArgvW): the program always in
// quotes, so that a path with blanks starts that program and no other.
std::wstring runCommandLine(const RunCommand& command);

}  // namespace kelvaro
