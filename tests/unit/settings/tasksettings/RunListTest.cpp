/*
 * Tests how a task's run list lives in its [TaskN] section. saveRunList writes FileCount and the
 * scrambled FilePath keys from 1 onward, and loadRunList reads as many as the count says, up to
 * the limit. saveRunListOrTell adds the refusal and error messages on top of saving. The last test
 * covers shapeRuns, which turns a picture into vertical runs of pixels that differ from the
 * top-left one.
 */
#include "core/settings/RunList.h"

#include <gtest/gtest.h>

#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"
#include "core/settings/RunListShape.h"
#include "fakes/MemoryFileSystem.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"

namespace kelvaro {
namespace {

const std::string kPath = "/cfg/ShutDown.Dat";

// FileCount and the number of FilePath keys are set separately, so a stored count can disagree
// with the keys present; each key holds the scrambled /old/i.
std::string storedList(int count, int keys) {
    std::string ini = "[Task2]\nFileCount=" + std::to_string(count) + "\n";
    for (int i = 1; i <= keys; ++i) {
        ini +=
            "FilePath" + std::to_string(i) + "=" + ScrambleText("/old/" + std::to_string(i)) + "\n";
    }
    return ini;
}

struct SaveCase {
    const char* name;
    int storedCount;
    int storedKeys;
    std::vector<std::string> entries;
    std::vector<std::string> expectedKeys;  // FilePath1.., plain; " " a blank, "-" absent
};

TEST(RunList, SaveWritesEntriesCountAndBlanksWhatAShorterListLeft) {
    // Blanking goes up to the old stored count, not to the keys present: with count 1 and four
    // keys, an empty save blanks only FilePath1 and leaves /old/2 to /old/4.
    const SaveCase cases[] = {
        {"2 over 5", 5, 5, {"/a", "/b c"}, {"/a", "/b c", " ", " ", " ", "-"}},
        {"5 over 2", 2, 2, {"/1", "/2", "/3", "/4", "/5"}, {"/1", "/2", "/3", "/4", "/5", "-"}},
        {"empty over 3", 3, 3, {}, {" ", " ", " ", "-"}},
        {"keys beyond the old count", 1, 4, {}, {" ", "/old/2", "/old/3", "/old/4"}},
        {"same file twice", 0, 0, {"/x", "/x"}, {"/x", "/x", "-"}},
        {"damaged count", 2147483647, 1, {"/a"}, {"/a", " ", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        files.setFile(kPath, storedList(c.storedCount, c.storedKeys));
        ConfigFile config(files, kPath);
        saveRunList(config, TaskId::Task2, c.entries);

        // The -1 default makes a missing FileCount fail.
        EXPECT_EQ(config.readInteger("Task2", "FileCount", -1), static_cast<int>(c.entries.size()));
        const std::string text = files.content(kPath).value_or("");
        for (std::size_t i = 0; i < c.expectedKeys.size(); ++i) {
            const std::string key = "FilePath" + std::to_string(i + 1);
            const std::string& want = c.expectedKeys[i];
            if (want == " ") {
                // A reader trims the blank away; the file holds it.
                EXPECT_NE(text.find(key + "= \n"), std::string::npos) << key;
            } else if (want == "-") {
                // The "-" default tells an absent key from a blank one.
                EXPECT_EQ(config.readString("Task2", key, "-"), "-") << key;
            } else {
                EXPECT_EQ(UnscrambleText(config.readString("Task2", key, "-")), want) << key;
            }
        }
        // Saving Task2 creates nothing under Task1.
        EXPECT_EQ(config.readString("Task1", "FileCount", "-"), "-");
    }
}

TEST(RunList, LoadFollowsTheStoredCount) {
    // kRunListLimit entries with only the first one stored, which is what the damaged count should
    // load.
    std::vector<std::string> hugeList(kRunListLimit);
    hugeList[0] = "/a";
    // A count of 0, below 0 or not a number loads nothing even with FilePath1 present; a key
    // missing inside the count loads as an empty slot, keeping later entries at their positions.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"[Task2]\nFileCount=0\nFilePath1=" + ScrambleText("/a") + "\n", {}},
        {"[Task2]\nFileCount=-2\nFilePath1=" + ScrambleText("/a") + "\n", {}},
        {"[Task2]\nFileCount=x\nFilePath1=" + ScrambleText("/a") + "\n", {}},
        {"[Task2]\nFileCount=3\nFilePath1=" + ScrambleText("/一") +
             "\nFilePath3=" + ScrambleText("/三") + "\n",
         {"/一", "", "/三"}},
        // A damaged count reads no further than the limit.
        {"[Task2]\nFileCount=2147483647\nFilePath1=" + ScrambleText("/a") + "\n", hugeList},
    };
    for (const auto& [ini, expected] : cases) {
        SCOPED_TRACE(ini);
        MemoryFileSystem files;
        files.setFile(kPath, ini);
        ConfigFile config(files, kPath);
        EXPECT_EQ(loadRunList(config, TaskId::Task2), expected);
    }
}

TEST(RunList, SavedListLoadsBackWhole) {
    MemoryFileSystem files;
    ConfigFile config(files, kPath);
    // A 300-character path, non-ASCII text with a space, and shell-like characters must all come
    // back unchanged.
    const std::vector<std::string> entries = {std::string(300, 'p'), "/路径/程序 一", "/a;$(b)"};
    saveRunList(config, TaskId::Task1, entries);
    EXPECT_EQ(loadRunList(config, TaskId::Task1), entries);
}

TEST(RunList, AFailedSaveSaysWhyAndKeepsTheWindowOpen) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        MemoryFileSystem files;
        files.setFile(kPath, storedList(1, 1));
        // A read-only folder makes the write fail, so the old single entry still loads.
        if (!writable) files.readOnlyFolders.insert("/cfg");
        ConfigFile config(files, kPath);
        RecordingMessageView messages;
        MessageDialog errorBox(messages);
        EXPECT_EQ(saveRunListOrTell(config, TaskId::Task2, {"/a", "/b"}, errorBox), writable);
        EXPECT_EQ(loadRunList(config, TaskId::Task2).size(), writable ? 2u : 1u);
        if (writable) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // rfind from position 0 checks that the message starts with this fixed text.
            EXPECT_EQ(messages.shown[0].text.rfind("运行文件列表未能保存：", 0), 0u)
                << messages.shown[0].text;
        }
    }
}

// Readers take at most the limit: a longer list is refused whole rather than cut unseen.
TEST(RunList, AListLongerThanReadersTakeIsRefusedAndNothingIsWritten) {
    for (const std::size_t size : {std::size_t{1000}, std::size_t{1001}}) {
        SCOPED_TRACE(size);
        MemoryFileSystem files;
        files.setFile(kPath, storedList(1, 1));
        ConfigFile config(files, kPath);
        RecordingMessageView messages;
        MessageDialog errorBox(messages);
        const std::vector<std::string> entries(size, "/bin/true");
        // The limit is written out as 1000 here, so this test also pins its value.
        const bool fits = size <= 1000;
        EXPECT_EQ(saveRunListOrTell(config, TaskId::Task2, entries, errorBox), fits);
        EXPECT_EQ(loadRunList(config, TaskId::Task2).size(), fits ? size : 1u);
        if (!fits) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      "运行文件列表最多保存1000个文件，请删去多余的文件后再保存。");
        }
    }
}

// Pictures as rows of characters; '.' is whatever the top-left pixel is.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    // Each run is a column x with a start row and an end row one past the last, as {1, 1, 2} for
    // the single pixel at column 1, row 1; runs come column by column, top to bottom.
    std::vector<ColumnRun> runs;
};

TEST(RunListShape, PixelsDifferingFromTheTopLeftOneFormTheShape) {
    // Differing pixels of different colours join one run, as b and c do in column 2; the dark key
    // case shows that the key colour is taken from the picture rather than fixed.
    const ShapeCase cases[] = {
        {"all key colour", {"...", "..."}, {}},
        {"one pixel", {"...", ".#.", "..."}, {{1, 1, 2}}},
        {"run to the bottom edge", {"..", ".#", ".#"}, {{1, 1, 3}}},
        {"two runs in a column", {".", "#", ".", "#", "#"}, {{0, 1, 2}, {0, 3, 5}}},
        {"other colours count", {".ab", "..c"}, {{1, 0, 1}, {2, 0, 2}}},
        {"dark key colour", {"#.", "##"}, {{1, 0, 1}}},
        {"no pixels", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = static_cast<int>(c.rows.size());
        // Width comes from the first row, so every row must be as long.
        const int width = height ? static_cast<int>(c.rows[0].size()) : 0;
        // Returns the character as the pixel value, with x as the column.
        const auto pixel = [&](int x, int y) -> std::uint32_t { return c.rows[y][x]; };
        EXPECT_EQ(shapeRuns(width, height, pixel), c.runs);
    }
}

}  // namespace
}  // namespace kelvaro
