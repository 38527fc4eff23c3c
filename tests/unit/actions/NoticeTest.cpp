/*
 * Tests how a task's notice is built and how its sound is chosen. TaskNotice reads the task's
 * section and shows one popup with message, task and title, SoundCue picks a sound file, a beep or
 * silence from the [System] keys and the files present, and NoticeText cuts the message and picks
 * its pixel size. Each case writes its settings as INI text into the memory file system first, so
 * it sees only its own keys.
 */
#include <gtest/gtest.h>

#include "ActionFakes.h"
#include "core/actions/NoticeText.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/config/Scramble.h"

namespace kelvaro {
namespace {

class TaskNoticeTest : public testing::Test {
protected:
    // The whole settings file is rewritten, so keys from an earlier call never carry over.
    void show(const std::string& task, const std::string& ini) {
        fixture.files.setFile(kConfigPath, ini);
        notice.ShowTaskNotice(taskFromSection(task));
    }

    ConfigFixture fixture;
    FakePopupHost popups;
    FakeSoundPlayer player;
    SoundCue sound{fixture.config, fixture.files, player, kExecutable};
    TaskNotice notice{fixture.config, popups, sound};
};

TEST_F(TaskNoticeTest, TitleAndMessageFromTheSettings) {
    const struct {
        std::string task, keys;
        ShownPopup popup;
    } cases[] = {
        {"Task1",
         "",
         {"系统将在5分钟后关机，请保存好您的工作数据。", "Task1", "任务一  [每天定时关机]"}},
        {"Task1",
         "TimeBeforeTip=05\r\nRunOption=2\r\nTaskMode=2\r\n",
         {"系统将在05分钟后重启，请保存好您的工作数据。", "Task1", "任务一  [每周定时重启]"}},
        {"Task1",
         "TaskMode=9\r\n",
         {"系统将在5分钟后关机，请保存好您的工作数据。", "Task1", "任务一  [关机]"}},
        {"Task1", "MSGOption=2\r\n", {"", "Task1", "任务一  [每天定时关机]"}},
        {"Task1",
         "MSGOption=0\r\nMSGText=" + ScrambleText("下班了") + "\r\nRunOption=5\r\nTaskMode=4\r\n",
         {"下班了", "Task1", "任务一  [一次性定时运行]"}},
        // Any section name but "Task1" is task 2, read from its own section.
        {"task1",
         "",
         {"系统将在5分钟后关机，请保存好您的工作数据。", "Task2", "任务二  [每天定时关机]"}},
    };
    // The key text is copied as written: TimeBeforeTip=05 shows as 05, TaskMode=9 leaves only the
    // action word in the title, MSGOption=2 empties the message and MSGOption=0 shows MSGText in
    // its readable form.
    for (const auto& c : cases) {
        // Each case must give exactly one popup, so the list is emptied first.
        popups.shown.clear();
        // Mirrors the rule being tested: only the exact name "Task1" reads [Task1], so the
        // lowercase "task1" gets its keys under [Task2].
        const std::string section = c.task == "Task1" ? "Task1" : "Task2";
        show(c.task, "[System]\r\n[" + section + "]\r\n" + c.keys);
        ASSERT_EQ(popups.shown.size(), 1u) << c.keys;
        EXPECT_EQ(popups.shown[0], c.popup) << c.keys;
    }
}

TEST_F(TaskNoticeTest, SoundPlaysWhetherOrNotTheWindowShows) {
    // Any file at the path beside kExecutable is enough for SoundCue to choose it.
    fixture.files.setFile("/app/Sound/TimeOn.wav", "RIFF");
    // ShowTip=0 hides the window yet the sound still plays; with ShowTip=1 both happen, hence two
    // plays in all.
    show("Task1", "[System]\r\nShowTip=0\r\n");
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(player.played, std::vector<std::string>{"/app/Sound/TimeOn.wav"});
    show("Task1", "[System]\r\nShowTip=1\r\n");
    EXPECT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(player.played.size(), 2u);
}

TEST(NoticeText, MessageCutAt120Columns) {
    const std::string exact(120, 'a');
    // Sixty wide characters, three UTF-8 bytes each, fill the 120 columns at two columns apiece.
    const std::string chinese60 = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) text += "关";
        return text;
    }();
    EXPECT_EQ(NoticeMessageShown(exact), exact);
    // One column over the limit keeps the first 120 and adds "...".
    EXPECT_EQ(NoticeMessageShown(exact + "b"), exact + "...");
    EXPECT_EQ(NoticeMessageShown(chinese60), chinese60);
    // A wide character straddling the limit is left out whole, not split.
    EXPECT_EQ(NoticeMessageShown("a" + chinese60), "a" + chinese60.substr(0, 59 * 3) + "...");
}

// The largest size at which the wrapped message fits the 62 px box; the smallest when none.
TEST(NoticeText, TheMessageTakesTheLargestSizeAtWhichItFits) {
    struct Case {
        const char* name;
        int linesAt12;  // the lines the wrapped message takes at 12 px
        int size;
    };
    const Case cases[] = {{"a short message", 1, 12}, {"four lines", 4, 12},
                          {"five lines", 5, 9}, {"seven lines", 7, 8},
                          {"ten lines: none fits", 10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> asked;
        // The callback measures: given a pixel size it returns the wrapped message's height. Sizes
        // are tried from 12 down, and the first whose height fits 62 is kept.
        const int size = NoticeMessagePixelSize([&](int pixels) {
            asked.push_back(pixels);
            // Rounds up. Five lines at 12 px: sizes 12, 11 and 10 give 5 lines of 15, 14 and 13
            // px, i.e. 75, 70 and 65, all too tall; at 9, (45 + 11) / 12 = 4 lines of 12 px, 48,
            // fits.
            const int lines = (c.linesAt12 * pixels + 11) / 12;  // smaller: more on a line
            return lines * (pixels + 3);  // the line spacing of a CJK face
        });
        // Ten lines still take 7 × 11 = 77 px at 8, so 8 is returned, the smallest size, though
        // nothing fits.
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(asked.front(), 12) << "the largest first";
        EXPECT_EQ(asked.back(), size);
    }
}

struct SoundCase {
    std::string systemKeys;
    std::vector<std::string> files;  // existing files
    std::vector<std::string> played;
    // Lets gtest print a case by its keys and file count.
    friend void PrintTo(const SoundCase& c, std::ostream* out) {
        *out << c.systemKeys << " files:" << c.files.size();
    }
};

class SoundChoiceTable : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundChoiceTable, PlaysBeepsOrStaysSilent) {
    ConfigFixture fixture("[System]\r\n" + GetParam().systemKeys);
    for (const auto& file : GetParam().files) fixture.files.setFile(file, "RIFF");
    FakeSoundPlayer player;
    SoundCue(fixture.config, fixture.files, player, kExecutable).PlayCueSound();
    EXPECT_EQ(player.played, GetParam().played);
}

const std::string kBeside = "/app/Sound/TimeOn.wav";
const std::string kInstalled = "/app/../share/kelvaro/Sound/TimeOn.wav";
const std::string kOwn = "/home/u/声音 1.wav";

// The file beside kExecutable wins over the installed one under ../share, and with neither the
// player gets "beep". PlaySound 0 or 2 and SoundOption=3 play nothing. SoundOption=2 plays the
// unscrambled SoundPath and falls back to a beep when the key or its file is missing.
INSTANTIATE_TEST_SUITE_P(
    Settings, SoundChoiceTable,
    testing::Values(
        SoundCase{"", {kBeside, kInstalled}, {kBeside}}, SoundCase{"", {kInstalled}, {kInstalled}},
        SoundCase{"", {}, {"beep"}}, SoundCase{"PlaySound=0\r\n", {kBeside}, {}},
        SoundCase{"PlaySound=2\r\n", {kBeside}, {}}, SoundCase{"SoundOption=3\r\n", {kBeside}, {}},
        SoundCase{"SoundOption=2\r\n", {kBeside}, {"beep"}},  // SoundPath absent
        SoundCase{"SoundOption=2\r\nSoundPath=" + ScrambleText(kOwn) + "\r\n", {kOwn}, {kOwn}},
        SoundCase{"SoundOption=2\r\nSoundPath=" + ScrambleText(kOwn) + "\r\n",
                  {kBeside},
                  {"beep"}}));  // the chosen file was deleted

// The shipped sound is looked for in the executable's own folder, not in the folder the
// program happened to be started from; a Windows path is read as one on either system.
TEST(SoundCueFolder, TheShippedSoundLiesBesideTheExecutable) {
    struct Case {
        std::string executable;
        std::string beside;
    };
    const Case cases[] = {
        {"/opt/kelvaro/kelvaro", "/opt/kelvaro/Sound/TimeOn.wav"},
        {"kelvaro", "./Sound/TimeOn.wav"},  // a bare name: the current folder
        {"C:\\Program Files\\Kelvaro\\kelvaro.exe",
         "C:\\Program Files\\Kelvaro\\Sound\\TimeOn.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        ConfigFixture fixture("[System]\r\n");
        fixture.files.setFile(c.beside, "RIFF");
        FakeSoundPlayer player;
        // Only the file at beside exists, so playing it shows where SoundCue looked.
        SoundCue(fixture.config, fixture.files, player, c.executable).PlayCueSound();
        EXPECT_EQ(player.played, std::vector<std::string>{c.beside});
    }
}

}  // namespace
}  // namespace kelvaro
