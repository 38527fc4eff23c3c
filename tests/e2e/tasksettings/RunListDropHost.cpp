// Shows the run-file list window alone, for the first task, over the settings file beside
// this executable; ends when the window closes.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/linux/system/PosixFileSystem.h"
#include "ui/qt/Resources.h"
#include "ui/qt/dialogs/RunListWindow.h"

namespace {

class StderrMessages : public kelvaro::MessageView {
public:
    void showMessageBox(const kelvaro::MessageLook&, const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kelvaro::qt::initResources();
    kelvaro::PosixFileSystem files;
    const QString folder = QCoreApplication::applicationDirPath();
    kelvaro::ConfigFile config(files, QDir(folder).filePath("ShutDown.Dat").toStdString());
    kelvaro::ProgramState state;
    state.taskIdentifier = kelvaro::TaskId::Task1;
    StderrMessages messages;
    kelvaro::qt::RunListWindow form(config, state, messages);
    QWidget settingsDialog;  // stands where the settings dialog would be
    settingsDialog.setGeometry(100, 300, 437, 213);
    form.showBeside(&settingsDialog);
    return 0;
}
