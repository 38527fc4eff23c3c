// One running copy per user, and a clear failure where later starts could not find this one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/linux/desktop/SingleInstance.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

using Claim = SingleInstance::Claim;

TEST(SingleInstance, SecondClaimFindsTheFirstAndABlockedNameFails) {
    struct Case {
        const char* label;
        bool firstRunning;
        bool pathTakenByAFolder;  // a name the server cannot take
        Claim expected;
    };
    const Case cases[] = {
        {"alone", false, false, Claim::First},
        {"second start", true, false, Claim::AlreadyRunning},
        {"name taken", false, true, Claim::Failed},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString key = QStringLiteral("single instance test %1").arg(++round);
        SingleInstance first(key);
        if (c.firstRunning) ASSERT_EQ(first.claim(), Claim::First);
        SingleInstance later(key);
        ASSERT_FALSE(later.socketPath().isEmpty());
        const std::filesystem::path socket = later.socketPath().toStdString();
        if (c.pathTakenByAFolder) std::filesystem::create_directories(socket / "blocker");

        test::LogCapture log;
        EXPECT_EQ(later.claim(), c.expected);
        if (c.expected == Claim::Failed) {
            EXPECT_NE(later.errorText().indexOf(later.socketPath()), -1)
                << later.errorText().toStdString();
            EXPECT_EQ(log.matching("kelvaro.platform", "single instance").size(), 1u);
        } else {
            EXPECT_TRUE(later.errorText().isEmpty());
        }
        std::filesystem::remove_all(socket);
    }
}

}  // namespace
}  // namespace kelvaro
