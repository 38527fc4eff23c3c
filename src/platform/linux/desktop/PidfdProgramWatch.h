#pragma once
// A program's end on Linux: its processes found by name under /proc, then one pidfd per
// process waited on by the event loop, so nothing polls while the program runs.
#include <QObject>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ConditionSources.h"

class QSocketNotifier;

namespace kelvaro {

class PidfdProgramWatch : public QObject, public ProgramWatch {
    Q_OBJECT
public:
    explicit PidfdProgramWatch(std::filesystem::path proc = "/proc");
    ~PidfdProgramWatch() override;

    int countRunning(const std::string& name) override;
    bool watchUntilEnded(const std::string& name, std::function<void()> ended) override;
    void stopWatching() override;

private:
    struct Waiting {
        int descriptor;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    void processEnded(int descriptor);

    std::filesystem::path proc_;
    std::function<void()> ended_;
    std::vector<Waiting> waiting_;
};

}  // namespace kelvaro
