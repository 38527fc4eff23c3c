#include "platform/linux/desktop/LinuxSelfRestarter.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvaro {
namespace {

// Run by /bin/sh with the old pid, its start time, the program and its arguments, so that
// nothing is ever quoted into the text. Waits at most about 30 s. The check is a function:
// its own positional parameters leave the program's arguments alone.
constexpr char kScript[] = R"(pid=$1 started=$2
shift 2
set -f
alive() {
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    set -- ${stat##*) }
    [ "${20}" = "$started" ]
}
tries=0
while [ "$tries" -lt 300 ] && alive; do
    sleep 0.1
    tries=$((tries + 1))
done
rm -f -- "$0"
"$@" </dev/null >/dev/null 2>&1 &
)";

std::string scriptFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && QDir(runtime).exists()) return runtime;
    return QDir::tempPath().toStdString();
}

// An exclusive random name, readable by its owner only (mkstemp gives 0600).
std::string writeScript() {
    std::string path = scriptFolder() + "/kelvaro-restart-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return {};
    const ssize_t length = sizeof kScript - 1;
    const bool written = write(fd, kScript, length) == length;
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

}  // namespace

std::string processStartTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return {};
    // The command name may hold blanks and parentheses: count from the last ")".
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) return field;
    return {};
}

bool LinuxSelfRestarter::restartAfterExit(const std::string& program,
                                          const std::vector<std::string>& arguments) {
    return restartAfterProcess(getpid(), program, arguments);
}

bool restartAfterProcess(pid_t pid, const std::string& program,
                         const std::vector<std::string>& arguments) {
    const std::string started = processStartTime(pid);
    return !started.empty() && startRestartHelper(pid, started, program, arguments);
}

bool startRestartHelper(pid_t pid, const std::string& startTime, const std::string& program,
                        const std::vector<std::string>& arguments) {
    const std::string script = writeScript();
    if (script.empty()) return false;
    QStringList helperArguments{QString::fromStdString(script), QString::number(pid),
                                QString::fromStdString(startTime),
                                QString::fromStdString(program)};
    for (const std::string& argument : arguments)
        helperArguments << QString::fromStdString(argument);
    QProcess helper;
    helper.setProgram("/bin/sh");
    helper.setArguments(helperArguments);
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    if (helper.startDetached()) return true;
    unlink(script.c_str());
    return false;
}

}  // namespace kelvaro
