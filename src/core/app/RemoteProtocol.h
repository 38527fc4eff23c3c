#pragma once
// The lines a command-line start and the running copy exchange over the private socket.
// A request is one line ("status", "status json", "start 1", "stop 2", "pause 1", "show",
// "quit"); the answer is any number of text lines, each prefixed "| ", then "end <code>",
// the exit code for the command line.
#include <optional>
#include <string>
#include <vector>

#include "core/app/CommandLine.h"

namespace kelvaro {

// The longest request line the running copy reads; anything longer is not a request.
inline constexpr std::size_t kLongestRequest = 64;

std::string EncodeRequest(const RemoteCommand& command);  // with its line end
// nullopt for anything but an exact request line (its line end may be there or not).
std::optional<RemoteCommand> DecodeRequest(std::string line);

struct RemoteAnswer {
    int exitCode = 0;
    std::string text;  // lines separated by "\n"
    friend bool operator==(const RemoteAnswer&, const RemoteAnswer&) = default;
};

std::string EncodeAnswer(const RemoteAnswer& answer);

// Reads an answer line by line, as it arrives.
class RemoteAnswerReader {
public:
    // False once the line is not part of an answer; the answer is then unusable.
    bool addLine(std::string line);
    bool complete() const { return complete_; }
    const RemoteAnswer& answer() const { return answer_; }

private:
    std::vector<std::string> lines_;
    RemoteAnswer answer_;
    bool complete_ = false;
    bool broken_ = false;
};

}  // namespace kelvaro
