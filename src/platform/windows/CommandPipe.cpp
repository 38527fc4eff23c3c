#include "platform/windows/CommandPipe.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <chrono>

#include "platform/windows/CurrentUser.h"

namespace kelvaro {

namespace {

constexpr UINT kProgressMessage = WM_APP + 1;
constexpr DWORD kBufferSize = 4096;
// A peer that sends this much without a line end is not speaking our protocol.
constexpr std::size_t kLongestLine = 256;
constexpr DWORD kBusyWaitMs = 1000;
constexpr const wchar_t* kMessageWindowClass = L"KelvaroCommandPipe";

std::string failure(const char* what, DWORD code) {
    return std::string(what) + " (error " + std::to_string(code) + ")";
}

// The user as owner and the one entry of a protected access list: nobody else may open
// the pipe or add an instance of it.
PSECURITY_DESCRIPTOR userOnlyDescriptor() {
    const std::wstring sid = currentUserSid();
    if (sid.empty()) return nullptr;
    const std::wstring text = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return nullptr;
    return descriptor;
}

}  // namespace

std::wstring commandPipeName(const std::wstring& key) {
    const std::wstring sid = currentUserSid();
    if (sid.empty()) return {};
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    std::wstring name = key;
    std::replace(name.begin(), name.end(), L'\\', L'_');  // the one character a name may not hold
    return L"\\\\.\\pipe\\" + name + L"-" + sid + L"-" + std::to_wstring(session);
}

// One pipe instance: waiting for a client, then reading its lines and writing the answers.
struct CommandPipeServer::Connection {
    enum class Step { Listening, Reading, Writing, Closed };
    HANDLE pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED overlapped{};
    HANDLE wait = nullptr;
    Step step = Step::Listening;
    bool connectedAtOnce = false;  // the client came before ConnectNamedPipe
    bool serving = false;          // its request runs, perhaps a message loop of its own
    char buffer[kBufferSize];
    std::string input;
    std::string output;
};

CommandPipeServer::CommandPipeServer(const std::wstring& name, LineServer serve)
    : name_(name), serve_(std::move(serve)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = messageProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kMessageWindowClass;
    RegisterClassExW(&windowClass);
    messages_ = CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), this);
    if (name_.empty())
        error_ = "the user's SID cannot be read";
    else if (messages_ == nullptr)
        error_ = failure("no message window", GetLastError());
    else
        listen();
}

CommandPipeServer::~CommandPipeServer() {
    for (const auto& connection : connections_) close(*connection);
    if (messages_) DestroyWindow(messages_);
}

LRESULT CALLBACK CommandPipeServer::messageProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* server = reinterpret_cast<CommandPipeServer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kProgressMessage && server) {
        server->progress();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// On a thread of the pool: the GUI thread does the work.
void CALLBACK CommandPipeServer::completed(void* server, BOOLEAN) {
    PostMessageW(static_cast<CommandPipeServer*>(server)->messages_, kProgressMessage, 0, 0);
}

// A new instance that waits for the next client; the first one of the name fails where
// the name is taken already (another copy, or someone who took it first).
bool CommandPipeServer::listen() {
    const bool first = !listenedBefore_;
    // Windows refuses a first instance of a name that exists; Wine makes one all the same,
    // so the name is looked for as well.
    if (first && (WaitNamedPipeW(name_.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND)) {
        error_ = failure("the pipe's name is taken", GetLastError());
        return false;
    }
    const PSECURITY_DESCRIPTOR descriptor = userOnlyDescriptor();
    if (descriptor == nullptr) {
        error_ = failure("no security descriptor for the user alone", GetLastError());
        return false;
    }
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    auto connection = std::make_unique<Connection>();
    connection->pipe = CreateNamedPipeW(
        name_.c_str(),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kBufferSize, kBufferSize, 0, &security);
    const DWORD created = GetLastError();
    LocalFree(descriptor);
    if (connection->pipe == INVALID_HANDLE_VALUE) {
        error_ = failure("cannot create the pipe", created);
        return false;
    }
    listenedBefore_ = true;
    connection->overlapped.hEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    Connection& added = *connections_.emplace_back(std::move(connection));
    if (added.overlapped.hEvent == nullptr ||
        !RegisterWaitForSingleObject(&added.wait, added.overlapped.hEvent, completed, this,
                                     INFINITE, WT_EXECUTEDEFAULT)) {
        error_ = failure("cannot wait on the pipe", GetLastError());
        close(added);
        return false;
    }
    if (!ConnectNamedPipe(added.pipe, &added.overlapped)) {
        const DWORD error = GetLastError();
        if (error == ERROR_PIPE_CONNECTED) {
            added.connectedAtOnce = true;
            SetEvent(added.overlapped.hEvent);
        } else if (error != ERROR_IO_PENDING) {
            error_ = failure("cannot wait for a client", error);
            close(added);
            return false;
        }
    }
    return true;
}

void CommandPipeServer::progress() {
    ++depth_;
    // By index: serving a request may add an instance.
    for (std::size_t i = 0; i < connections_.size(); ++i) advance(*connections_[i]);
    --depth_;
    if (depth_ == 0) {
        std::erase_if(connections_, [](const std::unique_ptr<Connection>& connection) {
            return connection->step == Connection::Step::Closed;
        });
    }
}

// Acts on the connection's finished operation, if it has one, and starts its next.
void CommandPipeServer::advance(Connection& connection) {
    if (connection.serving || connection.step == Connection::Step::Closed) return;
    DWORD bytes = 0;
    bool done = true;
    if (connection.connectedAtOnce) {
        connection.connectedAtOnce = false;
    } else if (!GetOverlappedResult(connection.pipe, &connection.overlapped, &bytes, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) return;
        done = false;
    }
    switch (connection.step) {
        case Connection::Step::Listening:
            listen();  // for the next client
            if (done)
                startRead(connection);
            else
                close(connection);
            return;
        case Connection::Step::Reading:
            if (done)
                afterRead(connection, bytes);
            else
                close(connection);  // the client has gone
            return;
        case Connection::Step::Writing:
            if (!done) return close(connection);
            connection.output.erase(0, bytes);
            if (!connection.output.empty()) return startWrite(connection);
            return serveLines(connection);
        case Connection::Step::Closed:
            return;
    }
}

void CommandPipeServer::afterRead(Connection& connection, DWORD bytes) {
    connection.input.append(connection.buffer, bytes);
    serveLines(connection);
}

// One answer at a time: the next line waits until the answer before it is out.
void CommandPipeServer::serveLines(Connection& connection) {
    const std::size_t end = connection.input.find('\n');
    if (end == std::string::npos) {
        if (connection.input.size() > kLongestLine) return close(connection);
        return startRead(connection);
    }
    const std::string line = connection.input.substr(0, end + 1);
    connection.input.erase(0, end + 1);
    connection.serving = true;
    connection.output = serve_(line);
    connection.serving = false;
    if (connection.output.empty()) return serveLines(connection);
    startWrite(connection);
}

void CommandPipeServer::startRead(Connection& connection) {
    connection.step = Connection::Step::Reading;
    if (!ReadFile(connection.pipe, connection.buffer, kBufferSize, nullptr, &connection.overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        close(connection);
}

void CommandPipeServer::startWrite(Connection& connection) {
    connection.step = Connection::Step::Writing;
    if (!WriteFile(connection.pipe, connection.output.data(),
                   static_cast<DWORD>(connection.output.size()), nullptr, &connection.overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        close(connection);
}

// The wait goes first, so that its thread no longer takes the event the cancelled
// operation sets. An answer not yet read stays readable for the client: the handle is
// closed, not disconnected.
void CommandPipeServer::close(Connection& connection) {
    if (connection.step == Connection::Step::Closed) return;
    connection.step = Connection::Step::Closed;
    if (connection.wait) UnregisterWaitEx(connection.wait, INVALID_HANDLE_VALUE);
    if (connection.pipe != INVALID_HANDLE_VALUE) {
        DWORD bytes = 0;
        if (CancelIoEx(connection.pipe, &connection.overlapped) || GetLastError() != ERROR_NOT_FOUND)
            GetOverlappedResult(connection.pipe, &connection.overlapped, &bytes, TRUE);
        CloseHandle(connection.pipe);
    }
    if (connection.overlapped.hEvent) CloseHandle(connection.overlapped.hEvent);
}

namespace {

// Closes the handle on every way out.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

using Clock = std::chrono::steady_clock;

DWORD millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

// Waits for the overlapped operation until `deadline`; false when it failed or was too slow
// (it is cancelled then).
bool finish(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, DWORD& bytes,
            Clock::time_point deadline) {
    if (!started && GetLastError() != ERROR_IO_PENDING) return false;
    if (WaitForSingleObject(overlapped.hEvent, millisecondsUntil(deadline)) != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
        GetOverlappedResult(pipe, &overlapped, &bytes, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe, &overlapped, &bytes, FALSE) != 0;
}

// Only a pipe owned by this user is the running copy's.
bool ownedByCurrentUser(HANDLE pipe) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool ours = owner && isCurrentUser(owner);
    LocalFree(descriptor);
    return ours;
}

}  // namespace

std::optional<std::vector<std::string>> CommandPipeClient::ask(
    const std::string& request, const std::function<bool(const std::string&)>& isLast,
    int timeoutMs) {
    if (name_.empty()) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    HANDLE opened = INVALID_HANDLE_VALUE;
    // The client's identity is shown, never lent: a pipe's server cannot act as this user.
    while ((opened = CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT |
                                     SECURITY_IDENTIFICATION,
                                 nullptr)) == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_PIPE_BUSY) return std::nullopt;
        // Running, but every instance taken for as long as we may wait: no answer.
        const DWORD left = millisecondsUntil(deadline);
        if (left == 0) return std::vector<std::string>{};
        WaitNamedPipeW(name_.c_str(), std::min(left, kBusyWaitMs));
    }
    const OwnedHandle pipe(opened);
    if (!ownedByCurrentUser(pipe.get())) return std::nullopt;
    const OwnedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    std::vector<std::string> lines;
    DWORD bytes = 0;
    if (!finish(pipe.get(), overlapped,
                WriteFile(pipe.get(), request.data(), static_cast<DWORD>(request.size()), nullptr,
                          &overlapped),
                bytes, deadline))
        return lines;
    std::string input;
    char buffer[kBufferSize];
    for (;;) {
        ResetEvent(event.get());
        if (!finish(pipe.get(), overlapped,
                    ReadFile(pipe.get(), buffer, sizeof buffer, nullptr, &overlapped), bytes,
                    deadline))
            return lines;
        input.append(buffer, bytes);
        for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
            lines.push_back(input.substr(0, end));
            input.erase(0, end + 1);
            if (isLast(lines.back())) return lines;
        }
    }
}

}  // namespace kelvaro
