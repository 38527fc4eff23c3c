// Program entry on Windows: a start with options talks to the running copy and ends; else
// one running copy per user session, then the windows, the command line's pipe and the
// message loop.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/windows/WindowsCommandLine.h"
#include "app/windows/WindowsPlatform.h"
#include "app/windows/WindowsProgram.h"
#include "core/app/CommandLine.h"
#include "platform/windows/CommandPipe.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFolders.h"
#include "platform/windows/WindowsSelfRestarter.h"
#include "platform/windows/WindowsSingleInstance.h"
#include "translation/LanguageChoice.h"

namespace {

std::string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return kelvaro::toUtf8(path);
        }
        path.resize(path.size() * 2);
    }
}

std::vector<std::string> argumentsOf(int count, wchar_t** arguments) {
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(kelvaro::toUtf8(arguments[i]));
    return result;
}

// The user's interface languages, the most wanted first, as the catalogues are named ("zh_CN").
std::vector<std::string> userLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size)) return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
    std::vector<std::string> languages;
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
        std::string language = kelvaro::toUtf8(name);
        for (char& c : language)
            if (c == '-') c = '_';
        languages.push_back(language);
    }
    return languages;
}

std::string environment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? kelvaro::toUtf8(value) : "";
}

// As gettext does on Windows: the POSIX locale variables where they are set (a Unix-like
// shell, Wine), else the user's interface languages.
std::vector<std::string> preferredLanguages() {
    std::vector<std::string> preferred = kelvaro::PreferredLanguages(
        environment(L"LANGUAGE"), environment(L"LC_ALL"), environment(L"LC_MESSAGES"), environment(L"LANG"));
    return preferred.empty() ? userLanguages() : preferred;
}

// "--language" wins over the locale; the catalogues lie beside the program.
void installLanguage(const std::vector<std::string>& arguments, const std::string& executable) {
    const std::string option = kelvaro::LanguageOption(arguments);
    const std::string folder = executable.substr(0, executable.find_last_of('\\'));
    kelvaro::InstallPreferredCatalogue(option.empty() ? preferredLanguages() : std::vector{option},
                                       {folder + "\\locale"});
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> arguments = argumentsOf(argc, argv);
    installLanguage(arguments, executablePath());
    kelvaro::CommandLine line = kelvaro::ParseCommandLine(arguments);
    if (line.kind != kelvaro::CommandLine::Kind::Run) return kelvaro::runWindowsCommandLine(line);

    kelvaro::WaitForTheRestartingCopy();
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    kelvaro::WindowsSingleInstance instance(kelvaro::win32::kMainWindowClass);
    if (instance.signalRunningInstance()) return 0;

    kelvaro::WindowsProgram program(kelvaro::makeWindowsPlatform(), kelvaro::roamingAppDataFolder(),
                                    executablePath(), std::move(line.runArguments), line.rehearse);
    const kelvaro::CommandPipeServer commandPipe(
        kelvaro::commandPipeName(kelvaro::win32::kMainWindowClass),
        [&program](const std::string& request) { return program.core().remote().answerLine(request); });
    if (!commandPipe.listening())
        program.core().platform().log->warning("command line pipe: " + commandPipe.errorText());
    instance.release();  // the main window exists: a later start finds it
    program.start();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
