#pragma once
// One sandbox for the whole run (see support/Sandbox.h), with private buses; the current
// folder is its root.
#include "support/Sandbox.h"

namespace kelvaro::test {

Sandbox& sandbox();
PrivateBuses& sandboxBuses();

}  // namespace kelvaro::test
