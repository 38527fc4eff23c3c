#pragma once
// Programs started with the user's desktop session, each under a value name.
#include <string>
#include <vector>

namespace kelvaro {

struct RunCommand {
    std::string program;  // full path
    std::vector<std::string> arguments;
};

class AutostartEntries {
public:
    virtual ~AutostartEntries() = default;
    virtual bool WriteRunValue(const std::string& name, const RunCommand& command) = 0;
    // True as well when there was no such entry.
    virtual bool DeleteRunValue(const std::string& name) = 0;
    virtual bool RunValueExists(const std::string& name) const = 0;
};

}  // namespace kelvaro
