#pragma once
// The services of a Windows session.
#include "platform/Platform.h"

namespace kelvaro {

// Settings files of the older program, in the ANSI code page, are read as UTF-8.
Platform makeWindowsPlatform();

}  // namespace kelvaro
