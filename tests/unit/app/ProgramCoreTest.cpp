// The core as a composition builds it: what it tells the window at start and on every tick.
#include <gtest/gtest.h>

#include "ProgramCoreFixture.h"
#include "core/app/TrayToolTip.h"

namespace kelvaro {
namespace {

// A daily power-off task that runs, due at 22:00.
constexpr const char* kRunningTask =
    "[System]\r\nPleaseAR=0\r\nPlaySound=0\r\n"
    "[Task1]\r\nTaskMode=1\r\nTaskMode1Time=22:00:00\r\nRunOption=1\r\nRunState=1\r\n";

// A rehearsal says so in the caption and in the tray's tooltip, from the start and after
// each tick, when the tooltip is written anew; a normal run says nothing of it.
TEST(ProgramCoreTest, ARehearsalIsShownInTheCaptionAndTheTrayToolTipThroughout) {
    const struct {
        bool rehearsal;
        const char* caption;
        const char* firstLine;
    } cases[] = {
        {true, "Kelvaro Ver 2.0（演习）", "Kelvaro Ver 2.0（演习：关机等操作只提示，不执行）"},
        {false, "", "Kelvaro Ver 2.0"},  // the window keeps its own caption
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rehearsal);
        ProgramCoreFixture program(kRunningTask);
        ProgramOptions options;
        options.rehearsal = c.rehearsal;
        program.start(options);
        EXPECT_EQ(program.shell.caption, c.caption);
        if (c.rehearsal) {
            EXPECT_EQ(program.shell.toolTip, c.firstLine);
        }

        const std::string running = std::string(c.firstLine) + "\n任务一：关机\n剩余时间：";
        for (int second = 0; second < 150; ++second) {
            program.core().commands().run(Command::Tick);
            ASSERT_EQ(program.shell.toolTip.rfind(running, 0), 0u)
                << "second " << second << ": " << program.shell.toolTip;
            program.clock().advanceSeconds(1);
        }
        EXPECT_EQ(program.shell.toolTip, running + "12时27分");
    }
}

}  // namespace
}  // namespace kelvaro
