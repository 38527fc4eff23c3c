#pragma once
// The services of a Windows session.
#include "platform/Platform.h"

namespace kelvaro {

// Settings files of the older program, in the ANSI code page, are read as UTF-8.
std::unique_ptr<FileSystem> makeWindowsFileSystem();
Platform makeWindowsPlatform();

}  // namespace kelvaro
