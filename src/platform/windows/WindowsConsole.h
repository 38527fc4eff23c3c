#pragma once
// The command line's output on Windows. The program is a window program, started without
// a console of its own: it writes to the handles it was given when they lead to a file or
// a pipe (as UTF-8), else to the console of the program that started it (as UTF-16, which
// the console shows whatever its code page).
#include <windows.h>

#include <string>

namespace kelvaro {

class WindowsConsole {
public:
    // `stream` is STD_OUTPUT_HANDLE or STD_ERROR_HANDLE; `text` is UTF-8.
    void write(DWORD stream, const std::string& text);

private:
    HANDLE handleFor(DWORD stream);

    bool attachTried_ = false;
};

}  // namespace kelvaro
