// Program entry: one running copy per user, then the windows and the event loop.
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "app/linux/LinuxPlatform.h"
#include "app/linux/LinuxProgram.h"
#include "app/linux/RemoteClient.h"
#include "core/app/CommandLine.h"
#include "core/app/CommandLineClient.h"
#include "core/shared/Colors.h"
#include "platform/linux/desktop/SingleInstance.h"
#include "ui/qt/Resources.h"
#include "ui/qt/mainwindow/MessageBoxWindow.h"
#include "translation/LanguageChoice.h"
#include "translation/Translation.h"

namespace {

const QString kDesktopName = QStringLiteral("Kelvaro Ver2.0");
const QString kInstanceKey = QStringLiteral("Kelvaro Ver 2.0 I love Selvina");

// Under Wayland the program runs on XWayland: placement and the global hot key need X. Qt is
// told so by its own option, not by the environment, which the programs a task's run list
// starts would inherit. The array outlives the application, as Qt requires.
std::vector<char*> toolkitArguments(int argc, char** argv) {
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    std::vector<char*> arguments(argv, argv + argc);
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        arguments.push_back(platformOption);
        arguments.push_back(xcb);
    }
    arguments.push_back(nullptr);
    return arguments;
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The built program finds its catalogues beside itself, an installed one in ../share/locale.
std::vector<std::string> localeFolders(const char* argv0) {
    std::error_code error;
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    const auto folder = error ? std::filesystem::path(argv0).parent_path() : executable.parent_path();
    return {(folder / "locale").string(), (folder / "../share/locale").string()};
}

// "--language" wins over the locale; the language installed, empty for the texts as written.
std::string installLanguage(const std::vector<std::string>& arguments, const char* argv0) {
    const std::string option = kelvaro::LanguageOption(arguments);
    const std::vector<std::string> preferred =
        option.empty() ? kelvaro::PreferredLanguages(environment("LANGUAGE"), environment("LC_ALL"),
                                                     environment("LC_MESSAGES"), environment("LANG"))
                       : std::vector<std::string>{option};
    return kelvaro::InstallPreferredCatalogue(preferred, localeFolders(argv0));
}

// Qt's own dialogs (the file chooser) in the same language, where its translations are installed.
void installQtTranslation(const std::string& language, QApplication& app) {
    if (language.empty()) return;
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// A command for the running copy needs no display: it runs without the window system.
int runCommandLine(const kelvaro::CommandLine& line, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const kelvaro::SingleInstance instance(kInstanceKey);
    kelvaro::SocketRunningCopy copy(instance);
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const kelvaro::CommandLineOutput output = kelvaro::RunCommandLine(
        line, copy, [&executable] { return kelvaro::storedStatusFor(executable); });
    std::fputs(output.out.c_str(), stdout);
    std::fputs(output.error.c_str(), stderr);
    return output.exitCode;
}

// A copy that cannot be found by later starts would let them run a second pair of schedules.
int refuseToRunUnfindable(const QString& reason) {
    const std::string text =
        kelvaro::tr("本程序无法确保只运行一份，因此不能启动：") + reason.toStdString();
    kelvaro::qt::MessageBoxWindow(nullptr).showMessageBox(kelvaro::errorLook(), text);
    return 1;
}

QString styleSheet() {
    QFile file(QStringLiteral(":/kelvaro.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> startArguments = argumentsOf(argc, argv);
    const std::string language = installLanguage(startArguments, argv[0]);
    const kelvaro::CommandLine line = kelvaro::ParseCommandLine(startArguments);
    if (line.kind != kelvaro::CommandLine::Kind::Run) return runCommandLine(line, argc, argv);
    std::vector<char*> qtArguments = toolkitArguments(argc, argv);
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
    QApplication app(qtArgumentCount, qtArguments.data());
    installQtTranslation(language, app);
    // The window class; the display name would be added to every title. The desktop file
    // name lets desktops match the window to the installed launcher, kelvaro.desktop.
    QCoreApplication::setApplicationName(kDesktopName);
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvaro"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    kelvaro::qt::initResources();
    app.setStyleSheet(styleSheet());

    kelvaro::SingleInstance instance(kInstanceKey);
    switch (instance.claim()) {
        case kelvaro::SingleInstance::Claim::First:
            break;
        case kelvaro::SingleInstance::Claim::AlreadyRunning:
            return 0;
        case kelvaro::SingleInstance::Claim::Failed:
            return refuseToRunUnfindable(instance.errorText());
    }
    const std::string configHome = kelvaro::configHomeFromEnvironment();
    // Qt has taken its own options out of the arguments by now.
    kelvaro::CommandLine run =
        kelvaro::ParseCommandLine(argumentsOf(qtArgumentCount, qtArguments.data()));
    kelvaro::LinuxProgram program(kelvaro::makeLinuxPlatform(configHome), configHome,
                                  QCoreApplication::applicationFilePath().toStdString(),
                                  std::move(run.runArguments), startArguments, run.rehearse);
    QObject::connect(&instance, &kelvaro::SingleInstance::instanceMessage, &program.mainWindow(),
                     [&program] { program.core().commands().run(kelvaro::Command::AnotherCopyStarted); });
    instance.setRequestHandler(
        [&program](const std::string& request) { return program.answerRequest(request); });
    program.start();
    // A quit while the start-up showed a box has ended the program already.
    if (program.state().quitting) return 0;
    return app.exec();
}
