// The real program's key texts in each language, read as a screen reader reads them: the
// main window, the status line of every mode, a refusal, a notice and the command line. A
// Chinese locale and C show the texts as written; any other with a catalogue, its language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

// Pairs each expected text with its translation, so one list of expectations serves every locale.
struct Text {
    std::string chinese, english;
};

// Names the locale exported as LANG and whether that locale's expected texts are the English ones;
// C and zh_CN expect the texts as written.
struct Language {
    const char* locale;
    bool english;
};

// Opens every test's file with the marker a first start leaves and PleaseAR=0, so no auto-run
// question opens over the window being read.
const std::string kHead = "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n";

// A date and a time the settings file holds, some seconds from now.
std::pair<std::string, std::string> momentIn(int seconds) {
    const std::time_t epoch = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&epoch, &local);
    char date[32], time[16];
    // Zero-padded year-month-day, the form the one-time status line in ANoticeAndTheLastTwoModes
    // must quote back unchanged.
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return {date, time};
}

class LanguageE2eTest : public testing::TestWithParam<Language> {
protected:
    // LANG is overwritten before the program starts so that the program inherits it; the
    // accessibility bus must be up before the dump script can read any text.
    void SetUp() override {
        ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
        setenv("LANG", GetParam().locale, 1);
        harness.startAccessibilityBus();
    }

    const std::string& in(const Text& text) const {
        return GetParam().english ? text.english : text.chinese;
    }

    // Stores the pid, which accessibleTexts and press pass to the helper script; the program is
    // not stopped here.
    void startWith(const std::string& tasks) {
        harness.writeConfig(kHead + tasks);
        program = harness.start();
    }

    // Every name and text the program shows, one per line, as "role<TAB>text".
    std::vector<std::string> accessibleTexts() const {
        std::vector<std::string> lines;
        // The script prints "role<TAB>text" lines for the given pid; a run that prints nothing
        // yields an empty list and the wait below retries.
        std::istringstream out(harness.run({"/usr/bin/python3", KELVARO_ACCESSIBLE_TEXTS,
                                            std::to_string(program), "dump"}));
        for (std::string line; std::getline(out, line);)
            lines.push_back(line.substr(line.find('\t') + 1));
        return lines;
    }
    // Waits until each text is shown; the texts missing then.
    std::vector<std::string> missing(const std::vector<std::string>& wanted) const {
        std::vector<std::string> absent;
        // The wait's own result is ignored: each poll clears and refills absent, so after 30 s it
        // lists exactly the texts the last dump lacked, which makes the failure message readable.
        E2eHarness::waitUntil(
            [&] {
                const std::vector<std::string> shown = accessibleTexts();
                absent.clear();
                for (const std::string& text : wanted)
                    if (std::find(shown.begin(), shown.end(), text) == shown.end())
                        absent.push_back(text);
                return absent.empty();
            },
            30s);
        return absent;
    }
    // Presses a button by its shown name, so the name passed must already be in the test's
    // language.
    void press(const std::string& button) const {
        harness.run({"/usr/bin/python3", KELVARO_ACCESSIBLE_TEXTS, std::to_string(program),
                     "press", button});
    }

    E2eHarness harness{KELVARO_PROGRAM};
    pid_t program = 0;
};

using Texts = std::vector<std::string>;

TEST_P(LanguageE2eTest, MainWindowAndARefusal) {
    startWith("[Task1]\r\nTaskMode=1\r\nTaskMode1Time=22:00:00\r\nRunOption=6\r\nRunState=1\r\n");
    // The last two captions are derived from the file: TaskMode=1 at 22:00:00 gives the daily
    // header and line, RunOption=6 shows as remind, RunState=1 as started.
    const Texts captions = {
        in({"任务一：", "Task 1:"}),
        in({"任务二：", "Task 2:"}),
        in({"设置任务...", "Set task..."}),
        in({"启动", "Start"}),
        in({"停止", "Stop"}),
        in({"不使用声音提示功能", "No sound alerts"}),
        in({"不显示关机前的提示", "No advance notice"}),
        in({"系统启动时自动运行本程序", "Run at system startup"}),
        in({"进入高级设置...", "Advanced..."}),
        in({"任务状态显示，当前显示  [任务一 每天定时 模式]", "Task status, showing [Task 1, Daily]"}),
        in({" 状态：已启动，每天的 22时00分00秒 提示", " Started, daily at 22:00:00, remind"}),
    };
    EXPECT_EQ(missing(captions), Texts{}) << harness.programLog();

    press(in({"启动", "Start"}));  // task 1 runs, so the one enabled is task 2's
    EXPECT_EQ(missing({in({"发生了一个错误", "An error occurred"}),
                       in({"系统并未检测到您的任务设置，请先设置任务后再尝试启动！",
                           "This task has not been set up yet. Please set the task first, then "
                           "start it."})}),
              Texts{});

    // A second start with --status answers from the running program; rfind at position 0 checks
    // that the output begins with the running line.
    const auto status = harness.runCommand({"--status"});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->out.rfind(in({"Kelvaro 正在运行。\n", "Kelvaro is running.\n"}), 0), 0u)
        << status->out;
    EXPECT_NE(status->out.find(in({"任务一：每天，已启动，提示，下次 ", "Task 1: Daily, started, remind, next "})),
              std::string::npos)
        << status->out;
    EXPECT_NE(status->out.find(in({"任务二：未设置，未启动\n", "Task 2: not set, not started\n"})),
              std::string::npos)
        << status->out;
}

TEST_P(LanguageE2eTest, TheStatusLineOfEveryMode) {
    // Task1 has no RunState line and must show as stopped; Task2's TaskMode3Time=90 must appear as
    // a 90-minute delay.
    startWith("[Task1]\r\nTaskMode=2\r\nTaskMode2Mon=1\r\nTaskMode2MonTime=08:00:00\r\n"
              "RunOption=1\r\n[Task2]\r\nTaskMode=3\r\nTaskMode3Time=90\r\nRunOption=6\r\n"
              "RunState=1\r\n");
    EXPECT_EQ(missing({in({" 状态：未启动，每周的工作日（自定义）关机",
                           " Stopped, on chosen weekdays, power off"}),
                       in({" 状态：已启动，延时 90 分钟后提示", " Started, in 90 min, remind"})}),
              Texts{})
        << harness.programLog();
}

TEST_P(LanguageE2eTest, ANoticeAndTheLastTwoModes) {
    // The notice comes as the minute's lead begins, some seconds after the start.
    const auto [date, time] = momentIn(60 + 12);
    startWith("[Task1]\r\nTaskMode=4\r\nTaskMode4Date=" + date + "\r\nTaskMode4Time=" + time +
              "\r\nRunOption=6\r\nTimeBeforeTip=1\r\nRunState=1\r\n"
              "[Task2]\r\nTaskMode=5\r\nTaskMode5Kind=3\r\nTaskMode5Minutes=10\r\n"
              "TaskMode5Threshold=20\r\nRunOption=2\r\n");
    EXPECT_EQ(missing({in({" 状态：已启动，" + date + " " + time + " 提示",
                           " Started, " + date + " " + time + ", remind"}),
                       in({" 状态：未启动，网络空闲（低于 20 KB/s）10 分钟后重启",
                           " Stopped, net < 20 KB/s for 10 min, restart"}),
                       in({"任务一  [一次性定时提示]", "Task 1 [One time: remind]"}),
                       in({"系统将在1分钟后提示，请保存好您的工作数据。",
                           "In 1 min: remind. Please save your work."})}),
              Texts{})
        << harness.programLog();
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageE2eTest,
                         testing::Values(Language{"C.UTF-8", false}, Language{"zh_CN.UTF-8", false},
                                         Language{"en_US.UTF-8", true}),
                         [](const testing::TestParamInfo<Language>& info) {
                             // Cuts the encoding so that "zh_CN.UTF-8" names the instance "zh_CN";
                             // gtest rejects dots in parameter names.
                             const std::string locale = info.param.locale;
                             return locale.substr(0, locale.find('.'));
                         });

}  // namespace
}  // namespace kelvaro::test
