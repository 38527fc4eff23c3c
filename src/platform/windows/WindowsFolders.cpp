/*
 * Finds the folder of the running program and the roaming application data folder, both as UTF-8
 * strings.
 */
#include "platform/windows/WindowsFolders.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

std::string executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A result that fills the whole buffer means the path was cut, so the buffer is doubled
        // and the call repeated; a result of 0 gives an empty string.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path was cut
    }
    return toUtf8(path.substr(0, path.find_last_of(L'\\')));
}

std::string roamingAppDataFolder() {
    wchar_t* folder = nullptr;
    std::string result;
    // KF_FLAG_CREATE makes the folder when it does not exist yet.
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
        result = toUtf8(folder);
    }
    // Freed on every path, because the system allocates the string.
    CoTaskMemFree(folder);
    return result;
}

}  // namespace kelvaro
