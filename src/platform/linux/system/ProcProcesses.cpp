/*
 * Finds processes by name by walking the numbered entries of a /proc tree. The comm file is
 * checked first against the name's first 15 bytes. Only a longer name then looks at the exe link
 * or the first argument. Zombies are left out last. openProcessDescriptor asks the kernel for a
 * pidfd through the raw system call.
 */
#include "platform/linux/system/ProcProcesses.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <optional>
#include <fstream>
#include <sstream>

namespace kelvaro {
namespace {

std::string firstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Missing files give an empty string, which every caller takes as no match.
std::string wholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The state letter after the name in parentheses, which may itself hold ") ".
bool isZombie(const std::filesystem::path& process) {
    const std::string stat = wholeFile(process / "stat");
    const auto close = stat.rfind(')');
    // The last ')' ends the name, so ") " inside it cannot mislead. A space follows, then the
    // state letter at close + 2.
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool fullNameMatches(const std::filesystem::path& process, const std::string& name) {
    std::error_code error;
    // The exe link of another user's process is often unreadable, so the first argument is the
    // fallback.
    const auto executable = std::filesystem::read_symlink(process / "exe", error);
    if (!error && executable.filename().string() == name) return true;
    const std::string arguments = wholeFile(process / "cmdline");
    // cmdline holds arguments separated by NUL bytes; the text before the first one is the program
    // as it was started.
    return fileName(arguments.substr(0, arguments.find('\0'))) == name;
}

std::optional<int> processNumber(const std::filesystem::path& entry) {
    const std::string text = entry.filename().string();
    int pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // Only an entry name made wholly of digits and above zero counts. "self", "12a" and "0" are
    // all rejected.
    if (error != std::errc() || end != text.data() + text.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

}  // namespace

std::vector<int> findProcesses(const std::filesystem::path& proc, const std::string& name) {
    std::vector<int> found;
    if (name.empty()) return found;
    // Example: a 17-byte name "abcdefghijklmnopq" is compared with comm as "abcdefghijklmno".
    const std::string shortName = name.substr(0, kCommandNameLength);
    std::error_code error;
    // The error_code form turns an unreadable /proc root into an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(proc, error)) {
        const auto pid = processNumber(entry.path());
        if (!pid) continue;
        // A process that ends while it is looked at reads as empty files: not a match.
        if (firstLine(entry.path() / "comm") != shortName) continue;
        if (name.size() > kCommandNameLength && !fullNameMatches(entry.path(), name)) continue;
        if (isZombie(entry.path())) continue;
        found.push_back(*pid);
    }
    return found;
}

int openProcessDescriptor(int pid) {
#ifdef SYS_pidfd_open
    // The raw system call returns -1 on failure with errno set.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace kelvaro
