/*
 * Builds one sandbox with private buses for the whole run, makes its root the current folder and
 * runs every test inside a QCoreApplication; the accessors below dereference it, so they hold only
 * between its emplace and reset.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <optional>

#include "Sandbox.h"

namespace kelvaro::test {
namespace {
std::optional<Sandbox> theSandbox;
}

Sandbox& sandbox() {
    return *theSandbox;
}
PrivateBuses& sandboxBuses() {
    return theSandbox->buses();
}

}  // namespace kelvaro::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing runs no test, so no sandbox is made for it.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    auto& sandbox = kelvaro::test::theSandbox.emplace("actions", kelvaro::test::Buses::Private);
    if (chdir(sandbox.root().c_str()) != 0) return 2;
    int result = 1;
    {
        QCoreApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    kelvaro::test::theSandbox.reset();
    return result;
}
