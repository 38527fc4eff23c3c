// The handler for the end of the session: when it cannot be installed, the log says so.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/linux/desktop/SessionEnd.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

// Uses up every free file descriptor while it lives, so no socket can be made.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
    }
    ~NoFreeDescriptors() {
        for (const int fd : held_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> held_;
};

TEST(SessionEnd, LogsWhetherTheTerminateHandlerIsInstalled) {
    for (const bool exhausted : {false, true}) {
        SCOPED_TRACE(exhausted);
        test::LogCapture log;
        {
            std::optional<NoFreeDescriptors> none;
            if (exhausted) none.emplace();
            SessionEnd sessionEnd;
        }
        EXPECT_EQ(log.matching("kelvaro.platform", "SIGTERM not handled").size(),
                  exhausted ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kelvaro
