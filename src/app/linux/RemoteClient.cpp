#include "app/linux/RemoteClient.h"

#include <cstdio>
#include <filesystem>

#include "core/app/RemoteCommands.h"
#include "core/app/RemoteProtocol.h"
#include "core/config/ConfigFile.h"
#include "core/config/ConfigLocation.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/SystemClock.h"

namespace kelvaro {
namespace {

// Long enough for a command that waits on a busy window.
constexpr int kAnswerTimeoutMs = 10000;
constexpr const char* kNotRunning = "Kelvaro 没有运行。";

void print(std::FILE* stream, const std::string& text) {
    if (text.empty()) return;
    std::fputs(text.c_str(), stream);
    if (text.back() != '\n') std::fputc('\n', stream);
}

int printStoredStatus(const RemoteCommand& command, const std::string& executablePath) {
    PosixFileSystem files;
    const ConfigFile config(files, settingsPathFor(executablePath));
    const SystemClock clock;
    const ProgramStatus status = StoredStatus(config, clock);
    print(stdout, command.json ? StatusJson(status) : StatusText(status));
    return 0;
}

}  // namespace

std::string settingsPathFor(const std::string& executablePath) {
    PosixFileSystem files;
    const std::string folder = std::filesystem::path(executablePath).parent_path().string();
    return decideConfigPath(folder, files,
                            resolveConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                                              qEnvironmentVariable("HOME").toStdString()));
}

int runRemoteCommand(const RemoteCommand& command, const SingleInstance& instance,
                     const std::string& executablePath) {
    RemoteAnswerReader reader;
    const auto lines = instance.ask(
        QByteArray::fromStdString(EncodeRequest(command)),
        [&reader](const QByteArray& line) {
            return !reader.addLine(line.toStdString()) || reader.complete();
        },
        kAnswerTimeoutMs);
    // A copy that holds the lock runs, even when it cannot be reached: never "not running".
    if (!lines && !instance.isRunning()) {
        if (command.verb == RemoteVerb::Status) return printStoredStatus(command, executablePath);
        print(stderr, kNotRunning);
        return kExitNotRunning;
    }
    if (!reader.complete()) {
        print(stderr, "正在运行的 Kelvaro 没有应答这个命令。");
        return kExitRefused;
    }
    const RemoteAnswer& answer = reader.answer();
    print(answer.exitCode == 0 ? stdout : stderr, answer.text);
    return answer.exitCode;
}

}  // namespace kelvaro
