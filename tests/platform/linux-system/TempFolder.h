#pragma once
// A fresh sandbox per test, removed afterwards; `folder` is its empty app folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Sandbox.h"

namespace kelvaro::test {

class TempFolderTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder + "/" + name; }
    // Leftovers of writes, such as temporary files.
    int filesIn(const std::string& dir) const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
            ++count;
        }
        return count;
    }

    Sandbox sandbox{"posix", Buses::None};
    std::string folder = sandbox.app();
};

}  // namespace kelvaro::test
