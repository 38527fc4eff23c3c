/*
 * Runs two dbus-daemons, system and session, each on a socket inside the given folder. The
 * constructor writes a configuration file per bus, forks the daemon with its stdout on a pipe and
 * reads the address it prints once it listens. It then exports both addresses into this process's
 * environment, which later children inherit through execve. Mock services are python dbusmock
 * processes, polled through dbus-send until their name is owned. Children get SIGTERM when the
 * test process dies, and the destructor stops mocks before the daemons.
 */
#include "support/PrivateBuses.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kelvaro::test {
namespace {

// Both tables are indexed by index(): 0 for the system bus, 1 for the session bus; confinedTo
// checks every entry of the first.
constexpr const char* kAddressVariable[] = {"DBUS_SYSTEM_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"};
constexpr const char* kBusType[] = {"system", "session"};

int index(Bus bus) {
    return bus == Bus::System ? 0 : 1;
}

// For folder "/t/b" and the session bus this gives "/t/b/session_bus_socket".
std::string socketPath(const std::string& folder, Bus bus) {
    return folder + "/" + kBusType[index(bus)] + "_bus_socket";
}

// The policy allows every send, eavesdrop, name ownership and user, with EXTERNAL authentication.
// Flushing also reports a failed open, since the stream's failure state carries over.
void writeConfig(const std::string& path, Bus bus, const std::string& socket) {
    std::ofstream out(path, std::ios::trunc);
    out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>"
        << kBusType[index(bus)]
        << "</type>\n"
           "  <listen>unix:path="
        << socket
        << "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "    <allow user=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// Redirects a standard descriptor in a forked child; only async-signal-safe calls.
void redirect(int target, const char* path, int flags) {
    const int fd = open(path, flags, 0600);
    if (fd >= 0 && fd != target) {
        dup2(fd, target);
        close(fd);
    }
}

// Starts argv[0] (an absolute path) with the given stdout descriptor (-1: /dev/null) and
// standard error appended to a file (empty: inherited). The child is ended with the test
// process, even when a crashed test never runs its destructors.
pid_t spawn(const std::vector<std::string>& args, int stdoutFd, const std::string& errorLog = {}) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Taken before fork so the child can tell whether the parent died before prctl took effect; no
    // death signal would then ever come, so it leaves at once.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + args[0]);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        redirect(0, "/dev/null", O_RDONLY);
        // The pipe ends are O_CLOEXEC, but dup2's copy on descriptor 1 is not, so only that copy
        // survives execve.
        if (stdoutFd >= 0)
            dup2(stdoutFd, 1);
        else
            redirect(1, "/dev/null", O_WRONLY);
        if (!errorLog.empty()) redirect(2, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    return pid;
}

// Runs a program to its end and returns what it wrote to stdout.
std::string capture(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = spawn(args, fds[1]);
    // Without closing the parent's write end, read would never see end-of-file.
    close(fds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(fds[0]);
    // Reaps only after draining the pipe, so a child writing more than the pipe holds cannot block
    // forever.
    waitpid(pid, nullptr, 0);
    return output;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The system daemon starts first; if the session one fails, the catch stops what already runs, and
// the environment is left untouched.
PrivateBuses::PrivateBuses(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty() || folder_[0] != '/')
        throw std::runtime_error("private buses need an absolute folder");
    try {
        daemons_.push_back(startDaemon(Bus::System, systemAddress_));
        daemons_.push_back(startDaemon(Bus::Session, sessionAddress_));
    } catch (...) {
        for (pid_t pid : daemons_) stop(pid);
        throw;
    }
    setenv(kAddressVariable[0], systemAddress_.c_str(), 1);
    setenv(kAddressVariable[1], sessionAddress_.c_str(), 1);
    if (!confinedTo(folder_)) throw std::runtime_error("bus addresses escape " + folder_);
}

PrivateBuses::~PrivateBuses() {
    stopMocks();
    for (pid_t pid : daemons_) stop(pid);
}

void PrivateBuses::stopMocks() {
    for (pid_t pid : mocks_) stop(pid);
    mocks_.clear();
}

const std::string& PrivateBuses::address(Bus bus) const {
    return bus == Bus::System ? systemAddress_ : sessionAddress_;
}

pid_t PrivateBuses::startDaemon(Bus bus, std::string& address) {
    const std::string socket = socketPath(folder_, bus);
    const std::string config = folder_ + "/" + kBusType[index(bus)] + "-bus.conf";
    writeConfig(config, bus, socket);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = 0;
    try {
        pid = spawn(
            {"/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"},
            fds[1]);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // Closing here lets read return 0 if the daemon exits without printing, instead of hanging.
    close(fds[1]);
    // The daemon prints its address once it listens.
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    // The printed address may carry more after the socket path, so only its start is compared, and
    // the stored address is rebuilt without the rest.
    if (!startsWith(line, "unix:path=" + socket)) {
        stop(pid);
        throw std::runtime_error("dbus-daemon did not start: " + config);
    }
    address = "unix:path=" + socket;
    return pid;
}

void PrivateBuses::stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Any failure of dbus-send leaves the output empty, which counts as no owner.
bool PrivateBuses::nameHasOwner(Bus bus, const std::string& busName) const {
    const std::string reply =
        capture({"/usr/bin/dbus-send", "--bus=" + address(bus), "--print-reply=literal",
                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:" + busName});
    return reply.find("true") != std::string::npos;
}

void PrivateBuses::startMock(Bus bus, const std::string& templatePath, const std::string& busName,
                             const std::string& logPath, const std::string& parameters) {
    if (!confinedTo(folder_)) throw std::runtime_error("refusing: bus addresses escape " + folder_);
    std::vector<std::string> args{"/usr/bin/python3", "-m", "dbusmock"};
    if (bus == Bus::System) args.push_back("--system");
    args.insert(args.end(), {"-t", templatePath, "-l", logPath});
    if (!parameters.empty()) args.insert(args.end(), {"-p", parameters});
    pid_t pid = spawn(args, -1);
    mocks_.push_back(pid);
    // Process start-up, not behaviour under test: poll until the name is owned.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // At most 500 polls with 20 ms sleeps, about ten seconds plus the dbus-send calls; a mock
        // that has exited ends the wait early.
        if (nameHasOwner(bus, busName)) return;
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("mock service did not come up: " + templatePath);
}

// With folder "/t/b", "unix:path=/t/b/session_bus_socket" passes, while "unix:path=/t/bc/s",
// "unix:path=/t/b/../x" and any address list joined by ';' fail.
bool PrivateBuses::confinedTo(const std::string& folder) {
    for (const char* variable : kAddressVariable) {
        const char* value = std::getenv(variable);
        // Exactly one address, a socket inside the folder: no fallback address list.
        if (!value || !startsWith(value, "unix:path=" + folder + "/")) return false;
        const std::string text(value);
        if (text.find(';') != std::string::npos || text.find("/..") != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace kelvaro::test
