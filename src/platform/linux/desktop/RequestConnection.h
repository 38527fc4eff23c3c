#pragma once
// One later start connected to the running copy: reads its lines as they come and sends
// back each line's answer, from the event loop, without a thread or a timer.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <string>

#include "platform/linux/system/UnixSocket.h"

namespace kelvaro {

class RequestConnection : public QObject {
    Q_OBJECT
public:
    // `serve` gets each complete line with its line end and returns the answer to send
    // (nothing for none).
    using LineServer = std::function<std::string(const std::string& line)>;
    RequestConnection(UniqueFd socket, LineServer serve, QObject* parent);

    // Waiting for a request with nothing to answer: the peer has not sent a whole line.
    bool isIdle() const { return socket_ && !serving_ && output_.empty(); }
    // Closes the connection at once; the object goes later.
    void drop() { close(); }

private:
    void readAvailable();
    void serveLines();
    void send(const std::string& answer);
    void sendPending();
    void close();

    UniqueFd socket_;
    LineServer serve_;
    QSocketNotifier readable_;
    QSocketNotifier writable_;
    std::string input_;
    std::string output_;
    bool ended_ = false;  // the peer sends no more
    bool serving_ = false;  // a request is being answered (it may run an event loop)
};

}  // namespace kelvaro
