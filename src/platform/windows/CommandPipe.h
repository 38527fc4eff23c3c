#pragma once
// The command line's private channel on Windows: a named pipe of the running copy that
// only the same user can open (its security descriptor names that user alone, and the
// name holds the user's SID and the session, so another user's copy has its own). The
// running copy serves it on its GUI thread without waiting: the pipe's overlapped I/O
// completes into events whose waits post to a message-only window, and any message loop,
// a modal box's as well, delivers those.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RunningCopy.h"

namespace kelvaro {

// \\.\pipe\<key>-<user's SID>-<session>; empty when the user's SID cannot be read.
std::wstring commandPipeName(const std::wstring& key);

class CommandPipeServer {
public:
    // `serve` gets each request line with its end and returns the answer to send back.
    using LineServer = std::function<std::string(const std::string& line)>;

    // Creates the pipe's first instance: it fails where the name is taken already.
    CommandPipeServer(const std::wstring& name, LineServer serve);
    ~CommandPipeServer();
    CommandPipeServer(const CommandPipeServer&) = delete;
    CommandPipeServer& operator=(const CommandPipeServer&) = delete;

    bool listening() const { return error_.empty(); }
    const std::string& errorText() const { return error_; }  // why it does not listen, for the log

private:
    struct Connection;

    static LRESULT CALLBACK messageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK completed(void* server, BOOLEAN timedOut);
    bool listen();
    void progress();
    void advance(Connection& connection);
    void afterRead(Connection& connection, DWORD bytes);
    void serveLines(Connection& connection);
    void startRead(Connection& connection);
    void startWrite(Connection& connection);
    void close(Connection& connection);

    std::wstring name_;
    LineServer serve_;
    std::string error_;
    bool listenedBefore_ = false;
    HWND messages_ = nullptr;
    std::vector<std::unique_ptr<Connection>> connections_;
    int depth_ = 0;  // progress() running, perhaps inside a request's own message loop
};

// A later start's side: connects, sends the request and reads the answer within the time
// given. A pipe of that name owned by another user is not the running copy.
class CommandPipeClient : public RunningCopy {
public:
    explicit CommandPipeClient(std::wstring name) : name_(std::move(name)) {}
    std::optional<std::vector<std::string>> ask(
        const std::string& request, const std::function<bool(const std::string&)>& isLast,
        int timeoutMs) override;

private:
    std::wstring name_;
};

}  // namespace kelvaro
