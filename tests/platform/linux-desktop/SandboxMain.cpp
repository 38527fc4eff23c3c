#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <filesystem>

#include "Sandbox.h"

namespace kelvaro::test {
namespace {
PrivateBuses* sandbox = nullptr;
}

PrivateBuses& sandboxBuses() {
    return *sandbox;
}

}  // namespace kelvaro::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    char folder[] = "/tmp/kelvaro-actions-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 2;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, folder, 1);
    int result = 1;
    {
        // Before any Qt object: Qt reads the bus addresses once, at its first connection.
        kelvaro::test::PrivateBuses buses(folder);
        if (!kelvaro::test::PrivateBuses::confinedTo(folder)) return 3;
        kelvaro::test::sandbox = &buses;
        QCoreApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(folder);
    return result;
}
