#pragma once
// The time since the last input, from whichever source the session has: on X11 the X
// server's screen-saver extension; under GNOME (also on Wayland) mutter's idle monitor,
// whose watch tells of the next input at once; under KDE and others the freedesktop
// screen saver's session idle time. Asked only when a sample is due; nothing polls here.
#include <QObject>
#include <optional>

#include "platform/ConditionSources.h"

namespace kelvaro {

class DesktopIdleTime : public QObject, public IdleTime {
    Q_OBJECT
public:
    enum class Source { None, X11, Mutter, ScreenSaver };
    // wayland: X11's idle time would only count input into XWayland's own windows.
    explicit DesktopIdleTime(bool wayland);
    ~DesktopIdleTime() override;

    std::optional<std::chrono::milliseconds> idleTime() override;
    bool watchForInput(std::function<void()> input) override;
    void stopWatching() override;
    // Which source answered last; for the tests and the log.
    Source source() const { return source_; }

private slots:
    void mutterWatchFired(uint id);

private:
    std::optional<std::chrono::milliseconds> ask(Source source);
    std::optional<std::chrono::milliseconds> x11IdleTime();
    std::optional<std::chrono::milliseconds> dbusIdleTime(Source source);

    bool wayland_;
    Source source_ = Source::None;
    std::optional<uint> watch_;
    std::function<void()> input_;
};

}  // namespace kelvaro
