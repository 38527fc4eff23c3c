#include "platform/linux/desktop/RequestConnection.h"

namespace kelvaro {
namespace {

// A peer that sends this much without a line end is not speaking our protocol.
constexpr std::size_t kLongestLine = 256;

}  // namespace

RequestConnection::RequestConnection(UniqueFd socket, LineServer serve, QObject* parent)
    : QObject(parent),
      socket_(std::move(socket)),
      serve_(std::move(serve)),
      readable_(socket_.get(), QSocketNotifier::Read),
      writable_(socket_.get(), QSocketNotifier::Write) {
    writable_.setEnabled(false);
    connect(&readable_, &QSocketNotifier::activated, this, &RequestConnection::readAvailable);
    connect(&writable_, &QSocketNotifier::activated, this, &RequestConnection::sendPending);
}

void RequestConnection::readAvailable() {
    // A request may open a window with its own event loop: this connection is not read
    // again until its answer has gone out.
    readable_.setEnabled(false);
    const ReadResult result = readSome(socket_.get(), input_, 0);
    serveLines();
    if (!socket_) return;
    if (result == ReadResult::Ended) {
        ended_ = true;  // a peer that only closed its sending side still gets its answers
        sendPending();
    } else if (input_.size() > kLongestLine) {
        close();
    } else {
        readable_.setEnabled(output_.empty());
    }
}

void RequestConnection::serveLines() {
    std::size_t end;
    while (socket_ && (end = input_.find('\n')) != std::string::npos) {
        const std::string line = input_.substr(0, end + 1);
        input_.erase(0, end + 1);
        serving_ = true;
        const std::string answer = serve_(line);
        serving_ = false;
        send(answer);
    }
}

void RequestConnection::send(const std::string& answer) {
    output_ += answer;
    sendPending();
}

void RequestConnection::sendPending() {
    if (!socket_) return;
    if (!output_.empty()) {
        const auto sent = sendNow(socket_.get(), output_);
        if (!sent) return close();
        output_.erase(0, *sent);
    }
    writable_.setEnabled(!output_.empty());
    if (output_.empty() && ended_) return close();
    // What the peer sends next waits until it has read what it asked for.
    readable_.setEnabled(output_.empty() && !ended_);
}

void RequestConnection::close() {
    if (!socket_) return;
    readable_.setEnabled(false);
    writable_.setEnabled(false);
    socket_.reset();
    deleteLater();
}

}  // namespace kelvaro
