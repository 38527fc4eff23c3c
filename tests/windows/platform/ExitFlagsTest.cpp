// Kept apart from <windows.h>, whose EWX_ macros would replace the core's constants.
#include "platform/windows/WindowsPowerControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/actions/ExitFlags.h"

namespace kelvaro {
namespace {

struct FlagsCase {
    int runOption;
    int shutOption;
    unsigned int flags;  // as ExitWindowsEx must receive them
};

class ExitWindowsFlags : public testing::TestWithParam<FlagsCase> {};

// Nothing here reaches ExitWindowsEx: the exit call is a recorder.
TEST_P(ExitWindowsFlags, EachTaskActionReachesExitWindowsExWithItsFlags) {
    std::vector<unsigned int> calls;
    WindowsPowerControl power([&calls](unsigned int flags) {
        calls.push_back(flags);
        return true;
    });
    const auto flags = ExitFlags(GetParam().runOption, GetParam().shutOption);
    ASSERT_TRUE(flags);
    std::string refusal = "not called";
    power.requestExit(ExitRequestFromFlags(*flags), [&](const std::string& r) { refusal = r; });
    EXPECT_EQ(calls, std::vector<unsigned int>{GetParam().flags});
    EXPECT_EQ(refusal, "");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ExitWindowsFlags,
    testing::Values(FlagsCase{1, 1, 12}, FlagsCase{1, 2, 8}, FlagsCase{2, 1, 6},
                    FlagsCase{2, 0, 2}, FlagsCase{3, 1, 4}, FlagsCase{3, 2, 0},
                    FlagsCase{4, 1, 5}, FlagsCase{4, 7, 1}));

}  // namespace
}  // namespace kelvaro
