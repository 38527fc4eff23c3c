#include "platform/windows/WindowsSelfRestarter.h"

#include <windows.h>

#include <cstdlib>

#include <random>

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

// The process id of the copy that asked for the restart, for the copy it starts.
constexpr const wchar_t* kRestartingCopy = L"KELVARO_RESTARTING_COPY";

// The 8.3 form keeps the line plain ASCII where the volume has short names.
std::wstring shortPathOf(const std::wstring& path) {
    const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return path;
    std::wstring shortPath(length, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
    if (written == 0 || written >= length) return path;
    shortPath.resize(written);
    return shortPath;
}

// cmd reads a batch file in the console's (OEM) code page.
std::string toConsoleCodePage(const std::wstring& text) {
    if (text.empty()) return {};
    BOOL lossy = FALSE;
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_OEMCP, 0, text.data(), size, nullptr, 0, nullptr, &lossy);
    if (length == 0 || lossy) return {};
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_OEMCP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring randomBatchPath() {
    wchar_t folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH, folder) == 0) return {};
    std::random_device random;
    wchar_t name[40];
    swprintf(name, 40, L"kelvaro-restart-%08x%08x.bat", random(), random());
    return std::wstring(folder) + name;
}

bool writeNewFile(const std::wstring& path, const std::string& content) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
                              nullptr) &&
                    written == content.size();
    CloseHandle(file);
    if (!ok) DeleteFileW(path.c_str());
    return ok;
}

bool startHidden(const std::wstring& batch) {
    wchar_t shell[MAX_PATH + 1] = {};
    if (GetEnvironmentVariableW(L"ComSpec", shell, MAX_PATH) == 0) {
        GetSystemDirectoryW(shell, MAX_PATH);
        wcscat(shell, L"\\cmd.exe");
    }
    std::wstring commandLine = L"\"" + std::wstring(shell) + L"\" /d /c \"" + batch + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell, commandLine.data(), nullptr, nullptr, FALSE,
                        IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// One word of the start line, quoted, in the console's code page; empty when it cannot be
// written there (a quote inside cannot be passed through cmd, a character outside the page
// would arrive changed).
std::string batchWord(const std::wstring& word) {
    if (word.find(L'"') != std::wstring::npos) return {};
    std::wstring escaped;
    for (const wchar_t c : word) {
        escaped += c;
        if (c == L'%') escaped += L'%';  // a lone % would start a variable
    }
    const std::string bytes = toConsoleCodePage(escaped);
    if (bytes.empty() && !word.empty()) return {};
    return "\"" + bytes + "\"";
}

}  // namespace

std::string restartBatchText(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::string line = batchWord(shortPathOf(program));
    if (line.empty()) return {};
    for (const std::wstring& argument : arguments) {
        const std::string word = batchWord(argument);
        if (word.empty()) return {};
        line += " " + word;
    }
    // The batch runs at idle priority, which a started program would inherit.
    return "@echo off\r\nstart \"\" /normal " + line + "\r\ndel \"%~f0\"\r\n";
}

void WaitForTheRestartingCopy() {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(kRestartingCopy, value, 16);
    if (length == 0 || length >= 16) return;
    SetEnvironmentVariableW(kRestartingCopy, nullptr);  // not for the programs it starts
    const DWORD id = std::wcstoul(value, nullptr, 10);
    if (HANDLE restarting = OpenProcess(SYNCHRONIZE, FALSE, id)) {
        WaitForSingleObject(restarting, 30000);
        CloseHandle(restarting);
    }
}

bool WindowsSelfRestarter::restartAfterExit(const std::string& program,
                                            const std::vector<std::string>& arguments) {
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) wide.push_back(toWide(argument));
    const std::string text = restartBatchText(toWide(program), wide);
    const std::wstring batch = randomBatchPath();
    if (text.empty() || batch.empty() || !writeNewFile(batch, text)) return false;
    // Not an argument: the new copy gets exactly the arguments this one had.
    SetEnvironmentVariableW(kRestartingCopy, std::to_wstring(GetCurrentProcessId()).c_str());
    const bool started = startHidden(batch);
    SetEnvironmentVariableW(kRestartingCopy, nullptr);
    if (started) return true;
    DeleteFileW(batch.c_str());
    return false;
}

}  // namespace kelvaro
