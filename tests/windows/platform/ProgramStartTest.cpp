/*
 * Tests starting programs through a copied marker program that writes its command line to
 * started.txt: the launcher starts a full path with no arguments and refuses other paths, the
 * restart batch passes its arguments and deletes itself, restartBatchText doubles percent signs
 * and refuses quotes, and the work area lies on the screen.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/windows/WindowsProgramLauncher.h"
#include "platform/windows/WindowsSelfRestarter.h"
#include "platform/windows/WindowsWorkArea.h"
#include "windows/support/ScratchFolder.h"

namespace kelvaro {
namespace {

// The marker program copied into a folder whose name has blanks and Chinese.
class StartedProgram : public testing::Test {
protected:
    // Blanks and Chinese in the folder and file names mean the path works only when quoted and
    // carried as wide text.
    ScratchFolder folder{L"运行 程序"};
    const std::filesystem::path program = folder.path() / L"标记 程序.exe";
    const std::filesystem::path marker = folder.path() / L"started.txt";

    StartedProgram() { std::filesystem::copy_file(toWide(KELVARO_MARKER_PROGRAM), program); }

    // The started program's command line, once it has written it.
    std::wstring waitForMarker() const {
        // Up to 400 tries 50 ms apart, about 20 seconds, before giving up with an empty string.
        for (int tries = 0; tries < 400; ++tries) {
            std::ifstream in(marker, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (!bytes.empty()) {
                // The file is read as UTF-16: each two bytes make one wchar_t, and an odd last
                // byte is dropped by the division.
                return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                                    bytes.size() / sizeof(wchar_t));
            }
            Sleep(50);  // waiting for another process, not measuring time
        }
        return {};
    }
};

TEST_F(StartedProgram, TheLauncherStartsExactlyThatFileWithoutArguments) {
    WindowsProgramLauncher launcher;
    ASSERT_TRUE(launcher.startProgram(toUtf8(program.wstring())));
    // The line must be the quoted path alone, so no argument was added.
    EXPECT_EQ(waitForMarker(), L"\"" + program.wstring() + L"\"");
}

TEST_F(StartedProgram, TheLauncherRefusesWhatIsNoProgramFile) {
    WindowsProgramLauncher launcher;
    // Two bare file names, a missing file, the folder itself and an empty path must each be
    // refused.
    for (const std::string& path : {std::string("标记 程序.exe"), std::string("kelvaro.exe"),
                                    toUtf8((folder.path() / L"missing.exe").wstring()),
                                    toUtf8(folder.path().wstring()), std::string()}) {
        EXPECT_FALSE(launcher.startProgram(path)) << path;
    }
}

// The new copy starts as the old one did: with "/autorun" it stays hidden again.
TEST_F(StartedProgram, TheRestartBatchStartsTheProgramWithItsArgumentsAndDeletesItself) {
    WindowsSelfRestarter restarter;
    ASSERT_TRUE(restarter.restartAfterExit(toUtf8(program.wstring()), {"/autorun", "a b"}));
    const std::wstring line = waitForMarker();
    int count = 0;
    // CommandLineToArgvW splits the line as programs do; word 0 is the program, so arguments start
    // at word 1.
    wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(words, nullptr) << toUtf8(line);
    const std::vector<std::wstring> arguments(words + 1, words + count);
    LocalFree(words);
    EXPECT_EQ(arguments, (std::vector<std::wstring>{L"/autorun", L"a b"})) << toUtf8(line);

    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    bool batchLeft = true;
    // The batch deletes itself after the start, so the temp folder is polled up to 100 times, 50
    // ms apart, for any file beginning kelvaro-restart-.
    for (int tries = 0; tries < 100 && batchLeft; ++tries) {
        batchLeft = false;
        for (const auto& entry : std::filesystem::directory_iterator(temp)) {
            batchLeft |= entry.path().filename().wstring().starts_with(L"kelvaro-restart-");
        }
        if (batchLeft) Sleep(50);
    }
    EXPECT_FALSE(batchLeft);
}

TEST(RestartBatch, PercentSignsAreDoubledAndTheProgramQuoted) {
    const std::string text = restartBatchText(L"C:\\100%\\k.exe");
    // cmd expands percent signs in a batch file, so the % in the path must be written as %%.
    EXPECT_NE(text.find("start \"\" /normal \"C:\\100%%\\k.exe\"\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("del \"%~f0\""), std::string::npos) << text;
}

TEST(RestartBatch, ArgumentsAreQuotedOrTheBatchIsRefused) {
    EXPECT_NE(restartBatchText(L"C:\\k.exe", {L"/autorun", L"50%"})
                  .find("\"C:\\k.exe\" \"/autorun\" \"50%%\"\r\n"),
              std::string::npos);
    // A quote cannot pass through cmd unchanged: no batch rather than a wrong start.
    EXPECT_EQ(restartBatchText(L"C:\\k.exe", {L"a\"b"}), "");
}

TEST(WindowsWorkArea, ANonEmptyPartOfTheScreen) {
    const ScreenRect area = WindowsWorkArea().workArea();
    EXPECT_GE(area.left, 0);
    EXPECT_GE(area.top, 0);
    EXPECT_LT(area.left, area.right);
    EXPECT_LT(area.top, area.bottom);
    EXPECT_LE(area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(area.bottom, GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace
}  // namespace kelvaro
