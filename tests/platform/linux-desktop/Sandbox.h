#pragma once
// The folder every test of this program works in: HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR
// and the current folder point into it, and both D-Bus buses are private ones inside it.
#include "support/PrivateBuses.h"

namespace kelvaro::test {

PrivateBuses& sandboxBuses();

}  // namespace kelvaro::test
