#pragma once

namespace kelvaro::qt {

// Pictures, style sheet and icons are compiled into the static UI library, where the
// linker would drop their unreferenced initialiser: every program calls this first.
void initResources();

}  // namespace kelvaro::qt
