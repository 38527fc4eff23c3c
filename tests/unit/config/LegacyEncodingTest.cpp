/*
 * Tests upgradeLegacyEncoding, which turns settings text saved in a legacy code page into UTF-8
 * through a supplied decoder. It also tests LegacyEncodedFileSystem, which applies that upgrade to
 * each read from a wrapped file system it owns. Here decodeGbk is the decoder. Text that is
 * already UTF-8 stays as it is and legacy text is decoded as a whole. Scrambled values under
 * certain path and message keys are unscrambled, decoded and scrambled again, while UTF-16 text
 * passes through untouched.
 */
#include "core/config/LegacyEncoding.h"

#include <gtest/gtest.h>

#include <map>

#include "core/config/Scramble.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

// GBK for the few characters the cases use; a real decoder asks the system's code page.
std::string decodeGbk(std::string_view legacy) {
    static const std::map<std::string, std::string> kCharacters = {
        {"\xD6\xD0", "中"}, {"\xCE\xC4", "文"}, {"\xD2\xF4", "音"},
        {"\xC0\xD6", "乐"}, {"\xCC\xE1", "提"}, {"\xCA\xBE", "示"}};
    std::string utf8;
    // Bytes below 0x80 are copied as they are. Any other byte starts a pair that is looked up in
    // the table. An unknown pair, or a lone lead byte at the end, becomes '?', and the loop steps
    // past both bytes.
    for (std::size_t i = 0; i < legacy.size(); ++i) {
        if (static_cast<unsigned char>(legacy[i]) < 0x80) {
            utf8 += legacy[i];
            continue;
        }
        const auto found = kCharacters.find(std::string(legacy.substr(i, 2)));
        utf8 += found == kCharacters.end() ? "?" : found->second;
        ++i;
    }
    return utf8;
}

const std::string kGbkMusicPath = "C:\\\xD2\xF4\xC0\xD6\\a.wav";  // C:\音乐\a.wav

struct LegacyCase {
    const char* name;
    std::string stored;
    std::string expected;
};

class UpgradeLegacyEncoding : public testing::TestWithParam<LegacyCase> {};

TEST_P(UpgradeLegacyEncoding, GivesUtf8AndKeepsEverythingElse) {
    EXPECT_EQ(upgradeLegacyEncoding(GetParam().stored, decodeGbk), GetParam().expected);
}

// The scrambled SoundPath is upgraded even though its file is all ASCII and so valid UTF-8,
// because scrambled values are judged apart from the text around them. Key names match without
// regard to case and the blanks around the value are kept. FilePathX and plain FilePath stay
// scrambled as stored.
INSTANTIATE_TEST_SUITE_P(
    Files, UpgradeLegacyEncoding,
    testing::Values(
        LegacyCase{"Utf8FileUntouched",
                   "; 中文\r\n[System]\r\nSoundPath=" + ScrambleText("C:\\音乐\\a.wav") + "\r\n",
                   "; 中文\r\n[System]\r\nSoundPath=" + ScrambleText("C:\\音乐\\a.wav") + "\r\n"},
        LegacyCase{"GbkTextDecodedAsAWhole", "; \xD6\xD0\xCE\xC4\r\n[Task1]\r\nNote=\xCC\xE1\xCA\xBE\r\n",
                   "; 中文\r\n[Task1]\r\nNote=提示\r\n"},
        LegacyCase{"ScrambledGbkPathScrambledAgainFromUtf8",
                   "[System]\r\nSoundPath=" + ScrambleText(kGbkMusicPath) + "\r\nTip=1\r\n",
                   "[System]\r\nSoundPath=" + ScrambleText("C:\\音乐\\a.wav") + "\r\nTip=1\r\n"},
        LegacyCase{"KeyNamesWithoutRegardToCaseAndBlanksKept",
                   "[Task2]\nfilepath12 = " + ScrambleText(kGbkMusicPath) + " \nmsgtext=" +
                       ScrambleText("\xCC\xE1\xCA\xBE"),
                   "[Task2]\nfilepath12 = " + ScrambleText("C:\\音乐\\a.wav") + " \nmsgtext=" +
                       ScrambleText("提示")},
        LegacyCase{"OtherKeysNeverUnscrambled",
                   "[Task1]\nFilePathX=" + ScrambleText(kGbkMusicPath) + "\nFilePath=" +
                       ScrambleText(kGbkMusicPath) + "\n",
                   "[Task1]\nFilePathX=" + ScrambleText(kGbkMusicPath) + "\nFilePath=" +
                       ScrambleText(kGbkMusicPath) + "\n"},
        LegacyCase{"GbkFileWithScrambledGbkPath",
                   "[Task1]\r\nNote=\xD6\xD0\r\nFilePath1=" + ScrambleText(kGbkMusicPath),
                   "[Task1]\r\nNote=中\r\nFilePath1=" + ScrambleText("C:\\音乐\\a.wav")},
        // No code page turns UTF-16 back into the file it was: left for the reader to refuse.
        LegacyCase{"Utf16Untouched", std::string("\xFF\xFE[\0S\0]\0", 8),
                   std::string("\xFF\xFE[\0S\0]\0", 8)},
        LegacyCase{"Utf16WithoutAMarkUntouched", std::string("[\0S\0]\0\r\0\n\0", 10),
                   std::string("[\0S\0]\0\r\0\n\0", 10)}),
    [](const auto& info) { return info.param.name; });

TEST(LegacyEncodedFileSystem, ReadsUpgradedAndWritesWhatItIsGiven) {
    auto owned = std::make_unique<MemoryFileSystem>();
    // disk still refers to the fake after ownership moves into files, so the test can see what
    // reached the wrapped file system.
    MemoryFileSystem& disk = *owned;
    disk.setFile("/d/ShutDown.Dat", "[Task1]\r\nNote=\xD6\xD0\xCE\xC4\r\n");
    LegacyEncodedFileSystem files(std::move(owned), decodeGbk);

    // Reads come back upgraded while the bytes on disk stay legacy. Writes, missing files and
    // stamps pass through to the wrapped file system unchanged.
    EXPECT_EQ(files.readFile("/d/ShutDown.Dat"), "[Task1]\r\nNote=中文\r\n");
    EXPECT_EQ(disk.content("/d/ShutDown.Dat"), "[Task1]\r\nNote=\xD6\xD0\xCE\xC4\r\n")
        << "reading alone changes nothing on disk";
    files.writeFileAtomic("/d/ShutDown.Dat", "[Task1]\r\nNote=中文\r\n");
    EXPECT_EQ(disk.content("/d/ShutDown.Dat"), "[Task1]\r\nNote=中文\r\n");
    EXPECT_EQ(files.readFile("/d/missing"), std::nullopt);
    EXPECT_EQ(files.stamp("/d/ShutDown.Dat"), disk.stamp("/d/ShutDown.Dat"));
}

}  // namespace
}  // namespace kelvaro
