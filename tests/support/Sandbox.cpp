/*
 * Builds and removes the per-test folder: the constructor makes a unique folder under /tmp and its
 * subfolders, points HOME and the XDG variables into it, then either starts private buses or aims
 * both D-Bus addresses at a socket that does not exist, and last checks the confinement. A failure
 * anywhere in setup aborts the process instead of throwing.
 */
#include "support/Sandbox.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kelvaro::test {

namespace {

void makeFolder(const std::string& path, mode_t mode) {
    // mkdir's mode is narrowed by the umask, so chmod sets the exact bits; chmod runs only once
    // mkdir has succeeded.
    if (::mkdir(path.c_str(), mode) != 0 || ::chmod(path.c_str(), mode) != 0) {
        std::fprintf(stderr, "sandbox: cannot create %s\n", path.c_str());
        std::abort();
    }
}

bool inside(const char* variable, const std::string& root) {
    const char* value = std::getenv(variable);
    // The trailing slash keeps a sibling folder such as root + "x/home" from passing; an unset
    // variable counts as escaping.
    return value && std::string(value).starts_with(root + "/");
}

}  // namespace

Sandbox::Sandbox(const std::string& label, Buses buses) {
    std::string pattern = "/tmp/kelvaro-" + label + "-XXXXXX";
    // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) {
        std::perror("sandbox: mkdtemp");
        std::abort();
    }
    root_ = pattern;
    for (const char* sub : {"/home", "/config", "/app"}) makeFolder(root_ + sub, 0755);
    makeFolder(runtime(), 0700);
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home() + "/.cache").c_str(), 1);
    if (buses == Buses::Private) {
        // Before any Qt object: Qt reads the bus addresses once, at its first connection.
        buses_ = std::make_unique<PrivateBuses>(root_);
    } else {
        const std::string noBus = "unix:path=" + root_ + "/no-bus";
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus.c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
    }
    requireConfinedTo(root_);
}

Sandbox::~Sandbox() {
    // The buses are stopped before the folder they were given is removed.
    buses_.reset();
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing out of a destructor.
    std::filesystem::remove_all(root_, ignored);
}

PrivateBuses& Sandbox::buses() {
    if (!buses_) throw std::logic_error("this sandbox has no buses");
    return *buses_;
}

void requireConfinedTo(const std::string& root) {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
        if (inside(variable, root)) continue;
        std::fprintf(stderr, "sandbox: %s escapes %s\n", variable, root.c_str());
        std::abort();
    }
    if (!PrivateBuses::confinedTo(root)) {
        std::fprintf(stderr, "sandbox: the D-Bus addresses escape %s\n", root.c_str());
        std::abort();
    }
}

}  // namespace kelvaro::test
