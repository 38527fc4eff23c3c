#include "platform/linux/desktop/QtProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

// The window stays silent about an entry that cannot start; the log says which and why.
bool refuse(const QString& file, const char* why) {
    qCWarning(lcPlatform).noquote() << "run list: cannot start" << file << "-" << why;
    return false;
}

}  // namespace

bool QtProgramLauncher::startProgram(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    // A bare name would be looked up on PATH, and a folder counts as executable.
    if (!info.isAbsolute()) return refuse(file, "not an absolute path");
    if (!info.isFile()) return refuse(file, "no such file");
    if (!info.isExecutable()) return refuse(file, "not executable");
    QProcess process;
    process.setProgram(file);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) return refuse(file, "the system refused to start it");
    return true;
}

}  // namespace kelvaro
