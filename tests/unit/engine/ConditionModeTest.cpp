// The condition mode in the engine: refusals, status lines, the panel's fifth box and the
// clock fed by fake sources second by second.
#include "EngineFixture.h"
#include "fakes/FakeConditionSources.h"

namespace kelvaro {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class ConditionModeTest : public EngineFixture {
protected:
    // Tests steer what the engine reads through these fakes: idle time, running program counts,
    // cumulative network bytes and cumulative processor busy and total counts.
    FakeConditionSources fakes;

    ConditionModeTest() {
        // The fakes are set to 10:00:00.5 on 2024-3-7, so the times of the served calls read like
        // 10:01:00.
        clock.set(2024, 3, 7, 10, 0, 0, 500);
        engine.setConditionSources(&fakes.sources, nullptr);
    }
    void setTask(const std::string& keys) {
        // Every task is RunOption=1, which the status lines show as 关机, with a lead of one minute.
        writeFile("[Task1]\r\nTaskMode=5\r\nRunOption=1\r\nTimeBeforeTip=1\r\n" + keys);
    }
    // One second of both clocks, the idle time growing unless input came in it.
    void second(bool input = false) {
        fakes.clock->at += seconds(1);
        // Idle time moves only while the fake has a value, since a case that resets it must stay
        // without one; 65 seconds from the start give the 1 分 05 秒 the fifth box shows.
        if (fakes.idle->idle) *fakes.idle->idle = input ? milliseconds(0) : *fakes.idle->idle + seconds(1);
        tickSeconds(1);
    }
    std::vector<std::string> callTimes(const std::string& what) const {
        std::vector<std::string> times;
        // Keeps what follows the first space, so "2024-3-7 10:01:00" becomes "10:01:00".
        for (const auto& call : calls(what)) times.push_back(call.at.substr(call.at.find(' ') + 1));
        return times;
    }
};

TEST_F(ConditionModeTest, StartIsRefusedWhereTheConditionCannotBeWatched) {
    const struct {
        const char* name;
        std::string keys;
        std::function<void(FakeConditionSources&)> arrange;
        const char* message;
    } cases[] = {
        {"the program is not running", "TaskMode5Kind=2\r\nTaskMode5Program=ffmpeg\r\nTaskMode5Minutes=0\r\n",
         [](FakeConditionSources&) {}, "没有找到正在运行的程序 ffmpeg，请先启动它再启动任务！"},
        {"no program named", "TaskMode5Kind=2\r\nTaskMode5Minutes=0\r\n",
         [](FakeConditionSources&) {}, "请先设置要等待结束的程序名称，再尝试启动任务！"},
        {"the desktop gives no idle time", "TaskMode5Kind=1\r\nTaskMode5Minutes=20\r\n",
         [](FakeConditionSources& f) { f.idle->idle.reset(); },
         "当前桌面不提供键盘和鼠标的空闲时间，无法监视“无人使用”，请选择其他条件！"},
        {"no network counters", "TaskMode5Kind=3\r\n",
         [](FakeConditionSources& f) { f.network->bytes.reset(); },
         "无法读取网络的流量，无法监视“网络空闲”，请选择其他条件！"},
        {"no processor counters", "TaskMode5Kind=4\r\n",
         [](FakeConditionSources& f) { f.processor->counted.reset(); },
         "无法读取处理器的使用情况，无法监视“处理器空闲”，请选择其他条件！"},
        {"an unknown kind", "TaskMode5Kind=9\r\n", [](FakeConditionSources&) {},
         "条件触发模式中的条件无法识别，请重新设置任务后再尝试启动！"},
        {"no minutes to hold", "TaskMode5Kind=1\r\nTaskMode5Minutes=0\r\n",
         [](FakeConditionSources&) {},
         "条件持续的时间必须在 1 到 999 分钟之间，请重新设置任务后再尝试启动！"},
        {"a threshold of 0", "TaskMode5Kind=4\r\nTaskMode5Threshold=0\r\n",
         [](FakeConditionSources&) {}, "条件触发的界限值必须大于 0，请重新设置任务后再尝试启动！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh sources, so a source reset by one case's arrange does not carry
        // into the next.
        FakeConditionSources fresh;
        engine.setConditionSources(&fresh.sources, nullptr);
        c.arrange(fresh);
        view.messages.clear();
        setTask(c.keys + "RunState=1\r\n");
        engine.startButtonClick(TaskId::Task1);
        EXPECT_FALSE(engine.isRunning(TaskId::Task1));
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].text, c.message);
        EXPECT_EQ(runState("Task1"), 0);
        EXPECT_TRUE(view.rows[1].startEnabled);
    }
}

TEST_F(ConditionModeTest, StatusLinesNameTheCondition) {
    // One ffmpeg is running, so the program case can start.
    fakes.programs->running["ffmpeg"] = 1;
    const struct {
        std::string keys;
        const char* started;
    } cases[] = {
        {"TaskMode5Kind=1\r\nTaskMode5Minutes=20\r\n", " 状态：已启动，无人使用 20 分钟后关机"},
        {"TaskMode5Kind=2\r\nTaskMode5Program=ffmpeg\r\nTaskMode5Minutes=0\r\n",
         " 状态：已启动，ffmpeg 结束后关机"},
        {"TaskMode5Kind=3\r\nTaskMode5Minutes=10\r\n",
         " 状态：已启动，网络空闲（低于 20 KB/s）10 分钟后关机"},
        {"TaskMode5Kind=4\r\nTaskMode5Minutes=10\r\n",
         " 状态：已启动，处理器空闲（低于 10%）10 分钟后关机"},
    };
    for (const auto& c : cases) {
        setTask(c.keys);
        engine.startButtonClick(TaskId::Task1);
        EXPECT_EQ(view.rows[1].statusLine, c.started);
        EXPECT_EQ(runState("Task1"), 1);
        engine.PauseTask(TaskId::Task1);
        // The expected line keeps the started line's text after its " 状态：已启动，" prefix, measured in
        // bytes, and swaps in the pause prefix; RunState stays 1 while paused and goes to 0 on
        // stop.
        EXPECT_EQ(view.rows[1].statusLine,
                  std::string(" 状态：已暂停，") + (c.started + std::string(" 状态：已启动，").size()));
        EXPECT_EQ(runState("Task1"), 1);
        engine.stopButtonClick(TaskId::Task1);
        EXPECT_EQ(view.rows[1].statusLine,
                  std::string(" 状态：未启动，") + (c.started + std::string(" 状态：已启动，").size()));
        EXPECT_EQ(runState("Task1"), 0);
    }
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(ConditionModeTest, NobodyAtTheMachineSecondBySecond) {
    setTask("TaskMode5Kind=1\r\nTaskMode5Minutes=2\r\n");
    engine.startButtonClick(TaskId::Task1);
    ASSERT_TRUE(engine.isRunning(TaskId::Task1));
    // The notice a minute before, then input under it: it is taken back.
    for (int s = 1; s <= 60; ++s) second();
    EXPECT_EQ(callTimes("notice"), std::vector<std::string>{"10:01:00"});
    // The round is read before the input, so the check after it sees the notice taken back as one
    // more round.
    const int round = engine.noticeRound(TaskId::Task1);
    for (int s = 61; s <= 90; ++s) second(s == 75);
    EXPECT_EQ(engine.noticeRound(TaskId::Task1), round + 1);
    EXPECT_TRUE(calls("action").empty());
    // Counting again from the input at 75 (seen at the sample at 80).
    for (int s = 91; s <= 300; ++s) second();
    EXPECT_EQ(callTimes("notice"), (std::vector<std::string>{"10:01:00", "10:02:15"}));
    EXPECT_EQ(callTimes("action"), std::vector<std::string>{"10:03:15"});
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    EXPECT_EQ(runState("Task1"), 0);
}

TEST_F(ConditionModeTest, SampledEveryFewSecondsOnlyWhileStarted) {
    setTask("TaskMode5Kind=1\r\nTaskMode5Minutes=20\r\n");
    for (int s = 0; s < 30; ++s) second();
    EXPECT_EQ(fakes.idle->asked, 0);
    engine.startButtonClick(TaskId::Task1);
    const int atStart = fakes.idle->asked;
    for (int s = 0; s < 30; ++s) second();
    // The idle source is asked only every kConditionSampleSeconds while started, and never before
    // the start or after the stop.
    EXPECT_EQ(fakes.idle->asked - atStart, 30 / TaskEngine::kConditionSampleSeconds);
    engine.stopButtonClick(TaskId::Task1);
    const int atStop = fakes.idle->asked;
    for (int s = 0; s < 30; ++s) second();
    EXPECT_EQ(fakes.idle->asked, atStop);
}

TEST_F(ConditionModeTest, AnIdleSourceThatTellsOfInputIsNotPolled) {
    fakes.idle->canWatch = true;
    setTask("TaskMode5Kind=1\r\nTaskMode5Minutes=2\r\n");
    engine.startButtonClick(TaskId::Task1);
    // A source that can watch gets an input callback at the start, so the 59 seconds before the
    // notice ask it nothing.
    ASSERT_TRUE(fakes.idle->input);
    const int atStart = fakes.idle->asked;
    for (int s = 1; s <= 59; ++s) second();
    EXPECT_EQ(fakes.idle->asked, atStart);
    second();  // the notice's moment: asked once
    EXPECT_EQ(callTimes("notice"), std::vector<std::string>{"10:01:00"});
    for (int s = 61; s <= 70; ++s) second();
    // Input: the source tells at once, the notice is taken back in that second.
    *fakes.idle->idle = milliseconds(0);
    fakes.idle->input();
    // Calling the callback takes the notice back within that call, with no tick, and the check
    // after it shows the callback is installed again.
    EXPECT_EQ(engine.noticeRound(TaskId::Task1), 1);
    EXPECT_TRUE(fakes.idle->input) << "watched again";
}

TEST_F(ConditionModeTest, AProgramsEndFiresInTheSecondItEnds) {
    fakes.programs->running["ffmpeg"] = 2;
    setTask("TaskMode5Kind=2\r\nTaskMode5Program=ffmpeg\r\nTaskMode5Minutes=0\r\n");
    engine.startButtonClick(TaskId::Task1);
    // A program wait installs an end callback for the named program instead of counting running
    // copies each second.
    ASSERT_TRUE(fakes.programs->ended);
    EXPECT_EQ(fakes.programs->watched, "ffmpeg");
    const int counted = fakes.programs->counted;
    for (int s = 0; s < 100; ++s) second();
    EXPECT_EQ(fakes.programs->counted, counted) << "nothing polls while it runs";
    // One of two ended: counted again, still running, watched again.
    fakes.programs->running["ffmpeg"] = 1;
    // When one of two copies ends, the engine counts again and finds one left, so nothing fires
    // and the watch is set again.
    fakes.programs->ended();
    EXPECT_TRUE(calls("action").empty());
    ASSERT_TRUE(fakes.programs->ended);
    second();
    fakes.programs->running["ffmpeg"] = 0;
    fakes.programs->ended();
    // The last copy ends 101 s after 10:00:00.5, so the action is at 10:01:41, and the watch is
    // removed once the task stops.
    EXPECT_EQ(callTimes("action"), std::vector<std::string>{"10:01:41"});
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    EXPECT_FALSE(fakes.programs->ended) << "no watch left";
}

TEST_F(ConditionModeTest, NetworkQuietWithTheStoredThreshold) {
    setTask("TaskMode5Kind=3\r\nTaskMode5Minutes=1\r\nTaskMode5Threshold=50\r\nTimeBeforeTip=5\r\n");
    engine.startButtonClick(TaskId::Task1);
    // 60 KB/s for 20 seconds, then 40 KB/s: quiet from the sample at 20.
    for (int s = 1; s <= 200; ++s) {
        *fakes.network->bytes += (s <= 20 ? 60 : 40) * 1024;
        second();
    }
    EXPECT_TRUE(calls("notice").empty()) << "a lead longer than the hold gives none";
    EXPECT_EQ(callTimes("action"), std::vector<std::string>{"10:01:20"});
}

// Two tasks on different conditions keep their own clocks: the processor's breaks under
// load, the idle task counts again from its restart after a pause (both before the 30th
// and the 40th second).
TEST_F(ConditionModeTest, TwoTasksOnTwoConditionsWithAPauseInBetween) {
    writeFile(
        "[Task1]\r\nTaskMode=5\r\nRunOption=1\r\nTimeBeforeTip=1\r\nTaskMode5Kind=1\r\n"
        "TaskMode5Minutes=2\r\n"
        "[Task2]\r\nTaskMode=5\r\nRunOption=6\r\nTimeBeforeTip=1\r\nTaskMode5Kind=4\r\n"
        "TaskMode5Minutes=1\r\nTaskMode5Threshold=10\r\n");
    engine.startButtonClick(TaskId::Task1);
    engine.startButtonClick(TaskId::Task2);
    for (int s = 1; s <= 200; ++s) {
        // 5 % of the processor, 50 % in the seconds 21 to 25.
        fakes.processor->counted->busy += s >= 21 && s <= 25 ? 50 : 5;
        fakes.processor->counted->total += 100;
        if (s == 30) engine.PauseTask(TaskId::Task1);
        // The restart happens before the 40th second is ticked, when 39 s have passed. Task 1
        // counts from there even though the fake's idle kept growing: 39 + 60 = 99 s gives the
        // notice at 10:01:39, and 39 + 120 = 159 s gives the action at 10:02:39.
        if (s == 40) engine.startButtonClick(TaskId::Task1);
        second();
    }
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& call : actions.calls)
        seen.emplace_back(call.what + " " + call.task, call.at.substr(call.at.find(' ') + 1));
    // The lead of a minute is not shorter than the processor's hold: no notice for task 2.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"action Task2", "10:01:25"},
                        {"notice Task1", "10:01:39"},
                        {"action Task1", "10:02:39"}}));
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    EXPECT_FALSE(engine.isRunning(TaskId::Task2));
}

TEST_F(ConditionModeTest, TheFifthBoxShowsConditionMeasureAndTimeLeft) {
    setTask("TaskMode5Kind=1\r\nTaskMode5Minutes=20\r\n");
    // Choosing the task shows its box before any start, with 未启动 as the time left.
    engine.taskSwitchChosen(TaskId::Task1);
    EXPECT_EQ(view.modeBox, 5);
    EXPECT_EQ(view.caption, "任务状态显示，当前显示  [任务一 条件触发 模式]");
    EXPECT_EQ(view.label(PanelLabel::ConditionSummary), "任务一模式：条件 关机");
    EXPECT_EQ(view.label(PanelLabel::ConditionName), "无人使用");
    EXPECT_EQ(view.label(PanelLabel::ConditionTimeLeft), "未启动");
    engine.startButtonClick(TaskId::Task1);
    for (int s = 0; s < 65; ++s) second();
    EXPECT_EQ(view.label(PanelLabel::ConditionMeasured), "已 1 分 05 秒无输入");
    // Twenty minutes less 1 min 05 s of idle leaves 18:55, which conditionStatus gives as 1135
    // seconds.
    EXPECT_EQ(view.label(PanelLabel::ConditionTimeLeft), "00:18:55");
    EXPECT_EQ(view.label(PanelLabel::ConditionMinutes), "18");
    EXPECT_EQ(view.label(PanelLabel::ConditionSeconds), "55");
    EXPECT_EQ(engine.shownTimeLeft(), "00:18:55");
    const auto status = engine.conditionStatus(TaskId::Task1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->secondsLeft, 18 * 60 + 55);
}

TEST_F(ConditionModeTest, WithoutSourcesEveryKindIsRefused) {
    // With no sources at all, even the processor kind is refused with a single message.
    engine.setConditionSources(nullptr, nullptr);
    setTask("TaskMode5Kind=4\r\n");
    engine.startButtonClick(TaskId::Task1);
    EXPECT_FALSE(engine.isRunning(TaskId::Task1));
    ASSERT_EQ(view.messages.size(), 1u);
}

}  // namespace
}  // namespace kelvaro
