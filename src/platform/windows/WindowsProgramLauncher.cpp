/*
 * Starts a program given by an absolute path, without waiting for it and without giving it this
 * process's console.
 */
#include "platform/windows/WindowsProgramLauncher.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

bool isAbsolute(const std::wstring& path) {
    // Absolute means a drive with a separator, such as "C:\x.exe", or a share starting with two
    // backslashes; "C:x.exe" and "x.exe" are refused.
    const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool share = path.starts_with(L"\\\\");
    return drive || share;
}

}  // namespace

bool WindowsProgramLauncher::startProgram(const std::string& path) {
    const std::wstring program = toWide(path);
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (!isAbsolute(program) || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    // The command line names the program once more, quoted, as its own first argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // DETACHED_PROCESS keeps the new program off any console of this one, and its own process
    // group keeps console break signals for this process away from it.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    // The handles are not needed and are closed at once; the program keeps running.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace kelvaro
