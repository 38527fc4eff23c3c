// The socket calls under the single-instance socket: a vanished peer is an answer, never a
// signal that ends the program, and the peer's identity is the kernel's word.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/linux/system/UnixSocket.h"

namespace kelvaro {
namespace {

struct Pair {
    UniqueFd near, far;
};

// On failure both ends stay empty, which each test's ASSERT_TRUE(pair.near) catches.
Pair connectedPair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return {};
    return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

TEST(UnixSocket, APeerThatWentAwayIsReportedNotSignalled) {
    Pair pair = connectedPair();
    ASSERT_TRUE(pair.near);
    // Closing the far end leaves near with a vanished peer for the three calls below.
    pair.far.reset();
    EXPECT_FALSE(sendNow(pair.near.get(), "status\n"));  // without MSG_NOSIGNAL: SIGPIPE
    EXPECT_FALSE(sendAll(pair.near.get(), "status\n", 100));
    std::string input;
    // A read from a peer that is gone reports Ended, not Nothing.
    EXPECT_EQ(readSome(pair.near.get(), input, 100), ReadResult::Ended);
}

TEST(UnixSocket, ReadsWhatCameAndSaysWhenNothingDid) {
    Pair pair = connectedPair();
    ASSERT_TRUE(pair.near);
    std::string input;
    // A zero wait with nothing queued returns Nothing at once instead of blocking.
    EXPECT_EQ(readSome(pair.near.get(), input, 0), ReadResult::Nothing);
    // sendNow returns the number of bytes sent, here all 6.
    ASSERT_EQ(sendNow(pair.far.get(), "end 0\n"), 6u);
    EXPECT_EQ(readSome(pair.near.get(), input, 1000), ReadResult::Data);
    EXPECT_EQ(input, "end 0\n");
    // Both ends belong to this process, so the kernel reports its own uid.
    EXPECT_EQ(peerUid(pair.near.get()), ::getuid());
}

using UnixSocketFolder = test::TempFolderTest;

TEST_F(UnixSocketFolder, ListensConnectsAndRefusesWhatItCannot) {
    const std::string path = this->path("socket");
    std::string error;
    const UniqueFd listening = listenAt(path, error);
    ASSERT_TRUE(listening) << error;
    EXPECT_FALSE(acceptFrom(listening.get()));  // nobody waiting: no block

    const UniqueFd client = connectTo(path, 1000);
    ASSERT_TRUE(client);
    const UniqueFd served = acceptFrom(listening.get());
    EXPECT_TRUE(served);

    struct Case {
        const char* label;
        std::string path;
    } refused[] = {
        {"taken", path},
        {"too long for an address", this->path(std::string(120, 's'))},
        {"empty", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        error.clear();
        // Each refusal must also leave a message in error.
        EXPECT_FALSE(listenAt(c.path, error));
        EXPECT_FALSE(error.empty());
    }
    // Nothing listens at this path, so connecting fails.
    EXPECT_FALSE(connectTo(this->path("nobody"), 1000));
}

}  // namespace
}  // namespace kelvaro
