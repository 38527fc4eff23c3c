#pragma once
// A test's private world: a fresh folder holding home/, config/, runtime/ (0700) and app/,
// with HOME, the XDG folders and both D-Bus addresses pointing into it. Nothing a test does
// there can reach the user's files, buses or the machine's power control. Should the
// confinement not hold, the process aborts before any test code runs.
#include <memory>
#include <string>

#include "support/PrivateBuses.h"

namespace kelvaro::test {

enum class Buses {
    None,     // the addresses name a socket that does not exist
    Private,  // two private daemons, for tests that talk D-Bus
};

class Sandbox {
public:
    // `label` goes into the folder's name, to tell leftovers apart.
    Sandbox(const std::string& label, Buses buses);
    ~Sandbox();  // stops the buses, removes the folder
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& root() const { return root_; }
    std::string home() const { return root_ + "/home"; }
    std::string configHome() const { return root_ + "/config"; }
    std::string runtime() const { return root_ + "/runtime"; }
    std::string app() const { return root_ + "/app"; }  // where the program "is installed"
    PrivateBuses& buses();  // only with Buses::Private

private:
    std::string root_;
    std::unique_ptr<PrivateBuses> buses_;
};

// Aborts the process unless the environment keeps every path and bus inside `root`.
void requireConfinedTo(const std::string& root);

}  // namespace kelvaro::test
