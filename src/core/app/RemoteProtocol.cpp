/*
 * Turns the remote protocol's request and answer lines into text and back. The kWords table is
 * walked by both EncodeRequest and DecodeRequest, so each verb's word and whether it takes a task
 * number live in one place. RemoteAnswerReader takes the lines that EncodeAnswer produces one at a
 * time and rebuilds the same RemoteAnswer.
 */
#include "core/app/RemoteProtocol.h"

#include "core/shared/IntegerText.h"

namespace kelvaro {
namespace {

struct VerbWord {
    RemoteVerb verb;
    const char* word;
    bool takesTask;
};

constexpr VerbWord kWords[] = {
    {RemoteVerb::Status, "status", false}, {RemoteVerb::Start, "start", true},
    {RemoteVerb::Stop, "stop", true},      {RemoteVerb::Pause, "pause", true},
    {RemoteVerb::Show, "show", false},     {RemoteVerb::Quit, "quit", false},
};

// Removes a trailing "\n" and then a "\r", so both "\n" and "\r\n" line ends are accepted.
void dropLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

constexpr const char* kTextPrefix = "| ";
constexpr const char* kEndPrefix = "end ";

}  // namespace

std::string EncodeRequest(const RemoteCommand& command) {
    for (const VerbWord& word : kWords) {
        if (word.verb != command.verb) continue;
        std::string line = word.word;
        if (word.takesTask) line += " " + std::to_string(command.task);
        if (command.verb == RemoteVerb::Status && command.json) line += " json";
        return line + "\n";
    }
    // A verb that is not in the table gives an empty line, which DecodeRequest rejects.
    return "\n";
}

std::optional<RemoteCommand> DecodeRequest(std::string line) {
    // The length is checked before the line end is dropped, so the line end counts toward
    // kLongestRequest.
    if (line.size() > kLongestRequest) return std::nullopt;
    dropLineEnd(line);
    for (const VerbWord& word : kWords) {
        RemoteCommand command;
        command.verb = word.verb;
        if (word.takesTask) {
            // Only task numbers 1 and 2 match, so "start 3" or "start 01" falls through to
            // nullopt.
            for (int task : {1, 2}) {
                command.task = task;
                if (line == std::string(word.word) + " " + std::to_string(task)) return command;
            }
            continue;
        }
        if (line == word.word) return command;
        command.json = true;
        if (word.verb == RemoteVerb::Status && line == "status json") return command;
    }
    return std::nullopt;
}

std::string EncodeAnswer(const RemoteAnswer& answer) {
    std::string encoded;
    std::size_t begin = 0;
    // Empty text gives only the end line, and a trailing "\n" adds no empty text line, because the
    // loop stops once begin reaches the size.
    while (begin < answer.text.size()) {
        std::size_t end = answer.text.find('\n', begin);
        if (end == std::string::npos) end = answer.text.size();
        encoded += kTextPrefix + answer.text.substr(begin, end - begin) + "\n";
        begin = end + 1;
    }
    return encoded + kEndPrefix + std::to_string(answer.exitCode) + "\n";
}

bool RemoteAnswerReader::addLine(std::string line) {
    if (broken_ || complete_) {
        broken_ = true;
        return false;
    }
    dropLineEnd(line);
    if (line.rfind(kTextPrefix, 0) == 0) {
        // The separator is also decided by lines_, not only by the text, so an empty first line
        // still gets one: "| " followed by "| b" rebuilds "\nb".
        if (!answer_.text.empty() || !lines_.empty()) answer_.text += "\n";
        lines_.push_back(line.substr(2));
        answer_.text += lines_.back();
        return true;
    }
    if (line.rfind(kEndPrefix, 0) == 0) {
        if (const auto code = parseInteger(line.substr(4))) {
            answer_.exitCode = *code;
            complete_ = true;
            return true;
        }
    }
    broken_ = true;
    return false;
}

}  // namespace kelvaro
