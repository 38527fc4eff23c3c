#pragma once
// A fresh folder per test, removed afterwards. HOME, the XDG folders and both D-Bus
// addresses point into it, so nothing a test does can reach the real home or buses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kelvaro::test {

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            ::setenv(name, folder.c_str(), 1);
        }
        const std::string noBus = "unix:path=" + folder + "/no-bus";
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus.c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    // Leftovers of writes, such as temporary files.
    int filesIn(const std::string& dir) const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
            ++count;
        }
        return count;
    }

    std::string folder;
};

}  // namespace kelvaro::test
