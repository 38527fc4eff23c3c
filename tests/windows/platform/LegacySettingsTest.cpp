#include <gtest/gtest.h>

#include "core/config/ConfigFile.h"
#include "core/config/LegacyEncoding.h"
#include "core/config/Scramble.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFileSystem.h"
#include "windows/support/ScratchFolder.h"

namespace kelvaro {
namespace {

// A settings file as the older program wrote it on Chinese Windows (code page 936).
TEST(LegacySettings, AGbkFileIsReadAsChineseAndWrittenBackAsUtf8) {
    ScratchFolder folder;
    auto owned = std::make_unique<WindowsFileSystem>();
    WindowsFileSystem& disk = *owned;
    const std::string path = folder.file(L"ShutDown.Dat");
    const std::string gbkPath = "C:\\\xD2\xF4\xC0\xD6\\\xCC\xE1\xCA\xBE.wav";  // C:\音乐\提示.wav
    disk.writeFileAtomic(path, "[System]\r\nSoundPath=" + ScrambleText(gbkPath) +
                                   "\r\n[Task1]\r\nNote=\xD6\xD0\xCE\xC4\r\n");
    LegacyEncodedFileSystem files(std::move(owned), [](std::string_view text) {
        return codePageToUtf8(text, 936);
    });
    ConfigFile config(files, path);

    EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), "C:\\音乐\\提示.wav");
    EXPECT_EQ(config.readString("Task1", "Note", ""), "中文");
    config.writeInteger("Task1", "RunState", 1);
    EXPECT_EQ(disk.readFile(path), "[System]\r\nSoundPath=" + ScrambleText("C:\\音乐\\提示.wav") +
                                       "\r\n[Task1]\r\nNote=中文\r\nRunState=1\r\n");
}

// A settings file made on Windows ends its lines as Windows' own text files do, through the
// composition's file system (the legacy reader over the disk).
TEST(NewSettings, AFileMadeOnWindowsHasCrLfLineEnds) {
    ScratchFolder folder;
    auto owned = std::make_unique<WindowsFileSystem>();
    WindowsFileSystem& disk = *owned;
    const std::string path = folder.file(L"ShutDown.Dat");
    LegacyEncodedFileSystem files(std::move(owned), [](std::string_view text) {
        return codePageToUtf8(text, 936);
    });
    ConfigFile config(files, path);
    config.writeString("System", "DataFileCreate", "Success!");
    config.writeInteger("Task1", "RunState", 0);
    EXPECT_EQ(disk.readFile(path),
              "[System]\r\nDataFileCreate=Success!\r\n\r\n[Task1]\r\nRunState=0\r\n");
}

}  // namespace
}  // namespace kelvaro
