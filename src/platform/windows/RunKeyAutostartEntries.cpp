/*
 * Writes, deletes and checks named values under the current user's Run key, each value a command
 * line that runCommandLine builds from the program and its arguments by Windows' argument quoting
 * rules.
 */
#include "platform/windows/RunKeyAutostartEntries.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

// Backslashes count only before a quote: 2n+1 of them before an inner quote, 2n at the end.
std::wstring quoted(const std::wstring& argument) {
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

bool needsQuotes(const std::wstring& argument) {
    // Arguments without blanks, tabs or quotes go in bare; an empty one needs quotes or it would
    // vanish when split.
    return argument.empty() || argument.find_first_of(L" \t\"") != std::wstring::npos;
}

}  // namespace

std::wstring runCommandLine(const RunCommand& command) {
    std::wstring line = quoted(toWide(command.program));
    for (const auto& argument : command.arguments) {
        const std::wstring wide = toWide(argument);
        line += L' ';
        line += needsQuotes(wide) ? quoted(wide) : wide;
    }
    return line;
}

bool RunKeyAutostartEntries::WriteRunValue(const std::string& name, const RunCommand& command) {
    const std::wstring line = runCommandLine(command);
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, toWide(name).c_str(), REG_SZ,
                           line.c_str(),
                           static_cast<DWORD>((line.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool RunKeyAutostartEntries::DeleteRunValue(const std::string& name) {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, toWide(name).c_str());
    // Deleting a value that is not there counts as success.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool RunKeyAutostartEntries::RunValueExists(const std::string& name) const {
    return RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, toWide(name).c_str(), RRF_RT_ANY, nullptr,
                        nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace kelvaro
