/*
 * Checks where the program finds its folders and settings file: executableFolder must be the
 * running module's folder, and windowsConfigPath must put ShutDown.Dat beside a writable
 * executable folder or else in a Kelvaro folder under roaming AppData.
 */
#include "platform/windows/WindowsFolders.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "app/windows/WindowsConfigPath.h"
#include "platform/windows/WindowsFileSystem.h"
#include "windows/support/ScratchFolder.h"

namespace kelvaro {
namespace {

TEST(WindowsFolders, TheExecutablesFolderHoldsTheRunningProgram) {
    const std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(folder.ends_with("\\"));
    wchar_t self[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_EQ(toUtf8(self).substr(0, folder.size() + 1), folder + "\\");
}

TEST(WindowsFolders, SettingsBesideAWritableExecutableFolder) {
    ScratchFolder folder;
    WindowsFileSystem files;
    const std::string dir = toUtf8(folder.path().wstring());
    EXPECT_EQ(windowsConfigPath(dir, files, roamingAppDataFolder()), dir + "\\ShutDown.Dat");
}

TEST(WindowsFolders, SettingsInTheRoamingAppDataFolderOtherwise) {
    WindowsFileSystem files;
    const std::string appData = roamingAppDataFolder();
    ASSERT_FALSE(appData.empty());
    const std::string missing = appData + "\\no such folder";
    EXPECT_EQ(windowsConfigPath(missing, files, appData), appData + "\\Kelvaro\\ShutDown.Dat");
    EXPECT_TRUE(files.isWritableDirectory(appData + "\\Kelvaro"));
    // Removes the Kelvaro folder the lookup created, so it does not stay in the user's AppData.
    RemoveDirectoryW(toWide(appData + "\\Kelvaro").c_str());
}

}  // namespace
}  // namespace kelvaro
