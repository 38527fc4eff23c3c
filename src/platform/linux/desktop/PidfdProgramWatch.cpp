#include "platform/linux/desktop/PidfdProgramWatch.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "platform/linux/system/ProcProcesses.h"

namespace kelvaro {

PidfdProgramWatch::PidfdProgramWatch(std::filesystem::path proc) : proc_(std::move(proc)) {}

PidfdProgramWatch::~PidfdProgramWatch() {
    stopWatching();
}

int PidfdProgramWatch::countRunning(const std::string& name) {
    return static_cast<int>(findProcesses(proc_, name).size());
}

// Every process found gets a descriptor before any is waited on; one the kernel cannot
// give (no pidfd, or the process already gone) makes the caller fall back to samples.
bool PidfdProgramWatch::watchUntilEnded(const std::string& name, std::function<void()> ended) {
    stopWatching();
    ended_ = std::move(ended);
    for (int pid : findProcesses(proc_, name)) {
        const int descriptor = openProcessDescriptor(pid);
        if (descriptor < 0) {
            stopWatching();
            return false;
        }
        auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this,
                [this, descriptor] { processEnded(descriptor); });
        waiting_.push_back({descriptor, std::move(notifier)});
    }
    if (waiting_.empty()) QTimer::singleShot(0, this, [this] { processEnded(-1); });
    return true;
}

void PidfdProgramWatch::processEnded(int descriptor) {
    const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& each) { return each.descriptor == descriptor; });
    if (it != waiting_.end()) {
        it->notifier.reset();
        close(it->descriptor);
        waiting_.erase(it);
    }
    if (!waiting_.empty() || !ended_) return;
    // The caller counts again: a process of the name started meanwhile is its to wait on.
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended();
}

void PidfdProgramWatch::stopWatching() {
    for (Waiting& each : waiting_) {
        each.notifier.reset();
        close(each.descriptor);
    }
    waiting_.clear();
    ended_ = nullptr;
}

}  // namespace kelvaro
