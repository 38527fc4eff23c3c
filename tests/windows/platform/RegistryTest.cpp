/*
 * Runs the Windows registry code against the current user's hive, using a key per test process. It
 * checks the placement store's open, write and read-back of named integer and text values. It
 * checks the quoting of a program and its arguments into one command line, and the Run-key
 * autostart value's write, check and delete. The PlacementKey destructor deletes the whole key
 * tree, so each test starts with no key. Each command line is checked twice: against the exact
 * expected text, and by splitting it again with CommandLineToArgvW.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "platform/windows/RegistryPlacementStore.h"
#include "platform/windows/RunKeyAutostartEntries.h"
#include "platform/windows/WideText.h"

namespace kelvaro {
namespace {

// A key of the private Wine prefix's registry, removed afterwards.
class PlacementKey : public testing::Test {
protected:
    // The process id keeps each test process on its own key. The store takes the path with its
    // leading backslash, but every direct registry call strips it with substr(1), because subkey
    // paths under HKEY_CURRENT_USER are relative.
    const std::string path = "\\SOFTWARE\\VeskShutDown\\Kelvaro Ver2.0\\测试" +
                             std::to_string(GetCurrentProcessId());
    RegistryPlacementStore store;
    ~PlacementKey() override {
        // Deletes the key and everything under it, ignoring the result, so the next test starts
        // without the key.
        RegDeleteTreeW(HKEY_CURRENT_USER, toWide(path.substr(1)).c_str());
    }
};

TEST_F(PlacementKey, OpenCreatesTheKeyUnderTheCurrentUser) {
    // On a missing key openKey creates it and returns no values; the direct RegOpenKeyExW below
    // proves the key now exists.
    EXPECT_EQ(store.openKey(path), StoredValues{});
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, toWide(path.substr(1)).c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(PlacementKey, IntegersAndTextsComeBackAndOtherValuesStay) {
    ASSERT_TRUE(store.writeValues(path, {{"Form1.Left", 120}, {"Form1.Top", -8},
                                         {"Form1.Caption", "Kelvaro Ver2.0 定时关机"}}));
    // The second write replaces Left (120 becomes 300) and adds State, while Top and Caption must
    // stay as the first write left them. So writeValues merges into the key rather than rewriting
    // it.
    ASSERT_TRUE(store.writeValues(path, {{"Form1.State", 0}, {"Form1.Left", 300}}));
    EXPECT_EQ(store.openKey(path),
              (StoredValues{{"Form1.Left", 300}, {"Form1.Top", -8}, {"Form1.State", 0},
                            {"Form1.Caption", "Kelvaro Ver2.0 定时关机"}}));
}

TEST_F(PlacementKey, AValueOfAnotherTypeIsLeftOut) {
    store.openKey(path);
    const BYTE bytes[] = {1, 2, 3};
    // A REG_BINARY value is put under a name the store uses; openKey must skip it rather than
    // fail, and the later write of Top does not bring Left back.
    RegSetKeyValueW(HKEY_CURRENT_USER, toWide(path.substr(1)).c_str(), L"Form1.Left", REG_BINARY,
                    bytes, sizeof bytes);
    store.writeValues(path, {{"Form1.Top", 5}});
    EXPECT_EQ(store.openKey(path), (StoredValues{{"Form1.Top", 5}}));
}

struct CommandCase {
    const char* name;
    RunCommand command;
    std::wstring line;
};

class RunCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(RunCommandLine, QuotesTheProgramAndSplitsBackIntoTheSameArguments) {
    const std::wstring line = runCommandLine(GetParam().command);
    EXPECT_EQ(line, GetParam().line);
    int count = 0;
    wchar_t** split = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(split, nullptr);
    // One entry per argument plus the program. In the third case, four arguments, one of them
    // empty and only kept as "" in the line, must split into a count of 5.
    ASSERT_EQ(count, static_cast<int>(GetParam().command.arguments.size() + 1));
    EXPECT_EQ(toUtf8(split[0]), GetParam().command.program);
    for (int i = 1; i < count; ++i) EXPECT_EQ(toUtf8(split[i]), GetParam().command.arguments[i - 1]);
    LocalFree(split);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RunCommandLine,
    testing::Values(
        CommandCase{"Plain", {"C:\\Kelvaro\\kelvaro.exe", {"/autorun"}},
                    L"\"C:\\Kelvaro\\kelvaro.exe\" /autorun"},
        CommandCase{"BlanksAndChinese", {"C:\\Program Files\\定时 关机\\kelvaro.exe", {"/autorun"}},
                    L"\"C:\\Program Files\\\u5B9A\u65F6 \u5173\u673A\\kelvaro.exe\" /autorun"},
        CommandCase{"ArgumentsWithBlanksQuotesAndBackslashes",
                    {"C:\\k.exe", {"a b", "say \"hi\"", "C:\\dir\\", ""}},
                    L"\"C:\\k.exe\" \"a b\" \"say \\\"hi\\\"\" C:\\dir\\ \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunKey, TheValueHoldsTheQuotedCommandAndGoesAgain) {
    RunKeyAutostartEntries entries;
    // Deleting first clears anything an earlier run left; the second delete shows that a missing
    // value counts as success.
    ASSERT_TRUE(entries.DeleteRunValue("VeskSD"));
    EXPECT_FALSE(entries.RunValueExists("VeskSD"));
    EXPECT_TRUE(entries.DeleteRunValue("VeskSD")) << "deleting what is not there is no failure";

    ASSERT_TRUE(entries.WriteRunValue("VeskSD", {"C:\\Program Files\\Kelvaro\\kelvaro.exe", {"/autorun"}}));
    EXPECT_TRUE(entries.RunValueExists("VeskSD"));
    wchar_t stored[512] = {};
    // RegGetValueW takes and returns the buffer size in bytes, not in characters.
    DWORD size = sizeof stored;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, L"VeskSD", RRF_RT_REG_SZ, nullptr,
                           stored, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(stored), L"\"C:\\Program Files\\Kelvaro\\kelvaro.exe\" /autorun");

    EXPECT_TRUE(entries.DeleteRunValue("VeskSD"));
    EXPECT_FALSE(entries.RunValueExists("VeskSD"));
}

}  // namespace
}  // namespace kelvaro
