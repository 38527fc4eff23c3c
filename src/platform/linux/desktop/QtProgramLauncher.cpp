#include "platform/linux/desktop/QtProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace kelvaro {

bool QtProgramLauncher::startProgram(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    // A bare name would be looked up on PATH, and a folder counts as executable.
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) return false;
    QProcess process;
    process.setProgram(file);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace kelvaro
