// The program bench/firing-accuracy-wine.sh puts in a run list: appends the wall clock at its
// start, in milliseconds since the epoch, as one line of stamps.txt beside itself. Appended,
// not overwritten, so that a task that fires twice leaves two lines. Plain Win32 and no C++
// library, so that its own start-up is as short as a Windows program's can be.
// With --hold it writes nothing and stays: while one program of a Wine prefix runs, the
// prefix's system processes stay up, so the measured programs start as on a running Windows.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wcscmp(argv[1], L"--hold") == 0) {
        // Asking for the desktop starts Wine's explorer.exe (desktop and tray) now, not in
        // the first measured start. user32 by name: the stamp itself must not load it.
        if (const HMODULE user32 = LoadLibraryW(L"user32.dll")) {
            if (const auto desktop = reinterpret_cast<HWND(WINAPI*)()>(
                    reinterpret_cast<void*>(GetProcAddress(user32, "GetDesktopWindow"))))
                desktop();
        }
        Sleep(INFINITE);
        return 0;
    }
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // 100 ns ticks since 1601 to milliseconds since 1970.
    ULONGLONG epochMs = (ticks - 116444736000000000ULL) / 10000;

    wchar_t path[MAX_PATH + 16] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* name = path + length;
    while (name > path && name[-1] != L'\\') --name;
    std::wcscpy(name, L"stamps.txt");
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    char line[24];
    char* digit = line + sizeof line;
    *--digit = '\n';
    do {
        *--digit = static_cast<char>('0' + epochMs % 10);
        epochMs /= 10;
    } while (epochMs != 0);
    DWORD written = 0;
    WriteFile(file, digit, static_cast<DWORD>(line + sizeof line - digit), &written, nullptr);
    CloseHandle(file);
    return 0;
}
