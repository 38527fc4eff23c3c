/*
 * Swaps Qt's message handler for a static recorder on construction and puts the earlier handler
 * back on destruction. The list is one static shared by every instance and cleared by each new
 * one, so two overlapping captures share and reset the same lines.
 */
#pragma once
// Collects what Qt's logging receives while it lives, as "category: message" lines.
#include <QtGlobal>
#include <string>
#include <vector>

namespace kelvaro::test {

class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::record)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& captured() const { return lines(); }
    // The lines of that category holding `part`.
    std::vector<std::string> matching(const std::string& category, const std::string& part) const {
        std::vector<std::string> found;
        // The category is matched whole with its ": " separator, so asking for "a.b" does not
        // catch lines of "a.bc".
        for (const auto& line : lines())
            if (line.starts_with(category + ": ") && line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        lines().push_back(std::string(context.category ? context.category : "") + ": " +
                          message.toStdString());
    }
    QtMessageHandler previous_;
};

}  // namespace kelvaro::test
