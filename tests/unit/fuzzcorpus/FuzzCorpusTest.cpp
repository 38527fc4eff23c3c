/*
 * Runs each fuzz target's entry point over every committed seed file in the corpus folder named
 * after that target, one parameterised test per target. A FuzzFailure from one seed is recorded
 * with the file's name and the loop goes on to the next seed; a missing folder, or one with no
 * seeds, fails the target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "FuzzEntries.h"

namespace kelvaro::fuzz {

// Found by GoogleTest next to Target, so test names show the target's name.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes, so every seed reaches the entry unchanged.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryCommittedInputHoldsEveryProperty) {
    const std::filesystem::path folder =
        std::filesystem::path(KELVARO_FUZZ_CORPUS) / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool any = false;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        any = true;
        const std::string input = readFile(file.path());
        try {
            GetParam().entry(input);
        } catch (const FuzzFailure& failure) {
            ADD_FAILURE() << file.path().filename() << ": " << failure.what();
        }
    }
    EXPECT_TRUE(any) << "no seeds in " << folder;
}

// Instances are named after each target's name.
INSTANTIATE_TEST_SUITE_P(Parsers, FuzzCorpus, testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro::fuzz
