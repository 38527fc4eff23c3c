#pragma once
// Unix-domain stream sockets: the running copy's one listening socket and the short
// connections later starts make to it. Every descriptor is close-on-exec, so the programs
// the running copy starts never hold its socket.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// Owns one file descriptor and closes it.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// Listens at `path` without blocking. On failure `error` says why.
UniqueFd listenAt(const std::string& path, std::string& error);
// One waiting connection, non-blocking; none when nobody is waiting or it failed (errno
// tells which: EAGAIN for nobody, EMFILE when this process has no descriptor left).
UniqueFd acceptFrom(int listening);
// Connects to the socket at `path`, waiting at most `timeoutMs` while its queue is full;
// none when nobody listens there.
UniqueFd connectTo(const std::string& path, int timeoutMs);

// The effective user id of the process at the other end, taken when it connected.
std::optional<uid_t> peerUid(int fd);

// Sends all of `data`, waiting at most `timeoutMs` for room; false when the peer is gone
// or reads nothing for that long.
bool sendAll(int fd, std::string_view data, int timeoutMs);
// Sends what fits now; the number of bytes taken, or nullopt when the peer is gone.
std::optional<std::size_t> sendNow(int fd, std::string_view data);

enum class ReadResult {
    Data,     // appended
    Nothing,  // nothing came within the wait
    Ended,    // the peer closed its end or the connection failed
};
// Appends what has arrived, waiting at most `timeoutMs` (0: not at all) for the first byte.
ReadResult readSome(int fd, std::string& into, int timeoutMs);

}  // namespace kelvaro
