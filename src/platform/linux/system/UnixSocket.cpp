/*
 * Wraps Unix-domain stream sockets for one listener and its short connections. listenAt makes a
 * non-blocking listener, acceptFrom takes waiting connections, and connectTo opens a blocking
 * client end. Both ends then move bytes only through sendNow, sendAll and readSome, which never
 * block on their own and wait only through poll. UniqueFd owns each descriptor and closes it when
 * dropped.
 */
#include "platform/linux/system/UnixSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvaro {
namespace {

constexpr int kBacklog = 16;

bool addressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL byte, so a path as long as the array is refused. An
    // empty path is refused too.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits for `events` on `fd`; false on time-out.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd watched{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // A poll error other than EINTR also reads as false, the same as a time-out.
    return ready > 0;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this check, self-assignment would close the descriptor it then keeps.
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

UniqueFd listenAt(const std::string& path, std::string& error) {
    sockaddr_un address;
    if (!addressOf(path, address)) {
        error = std::strerror(ENAMETOOLONG);
        return {};
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // bind fails when a file already sits at the path; nothing here removes it.
    if (!fd || ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd.get(), kBacklog) != 0) {
        error = std::strerror(errno);
        return {};
    }
    return fd;
}

UniqueFd acceptFrom(int listening) {
    int fd;
    do {
        fd = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // A failed accept gives a UniqueFd holding -1, and errno is left for the caller.
    return UniqueFd(fd);
}

UniqueFd connectTo(const std::string& path, int timeoutMs) {
    sockaddr_un address;
    if (!addressOf(path, address)) return {};
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return {};
    // A full queue makes connect wait; the send time-out bounds that wait.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int connected;
    do {
        connected = ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR);
    if (connected != 0) return {};
    return fd;
}

std::optional<uid_t> peerUid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

bool sendAll(int fd, std::string_view data, int timeoutMs) {
    while (!data.empty()) {
        const auto sent = sendNow(fd, data);
        if (!sent) return false;
        data.remove_prefix(*sent);
        // Each wait for room may take the full timeoutMs, so the total time is not bounded by it.
        if (!data.empty() && !waitFor(fd, POLLOUT, timeoutMs)) return false;
    }
    return true;
}

std::optional<std::size_t> sendNow(int fd, std::string_view data) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL: a peer that went away must not end this process with SIGPIPE.
        sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    if (sent >= 0) return static_cast<std::size_t>(sent);
    // A full buffer returns 0 bytes taken, which sendAll answers by waiting for POLLOUT.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return std::nullopt;
}

ReadResult readSome(int fd, std::string& into, int timeoutMs) {
    // A timeoutMs of 0 or less skips the wait and only takes what has already arrived.
    if (timeoutMs > 0 && !waitFor(fd, POLLIN, timeoutMs)) return ReadResult::Nothing;
    char buffer[4096];
    ssize_t got;
    do {
        got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
        return ReadResult::Data;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadResult::Nothing;
    // recv returning 0 means the peer closed its end; any other error also ends the connection.
    return ReadResult::Ended;
}

}  // namespace kelvaro
