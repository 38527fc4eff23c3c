#pragma once
// The running copy of the program as a later start reaches it over the private channel
// only the same user can open: one request line out, the answer lines back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

class RunningCopy {
public:
    virtual ~RunningCopy() = default;
    // Sends `request` (one line with its end) and returns the answer lines, without their
    // ends, up to the one `isLast` accepts, or those that came before the copy closed the
    // channel or `timeoutMs` passed; nullopt when no copy is running.
    virtual std::optional<std::vector<std::string>> ask(
        const std::string& request, const std::function<bool(const std::string&)>& isLast,
        int timeoutMs) = 0;
};

}  // namespace kelvaro
