/*
 * Registers the compiled-in assets; the macro runs at global scope.
 */
#include "ui/qt/Resources.h"

#include <QtCore/QtGlobal>

static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace kelvaro::qt {

void initResources() { initAssets(); }

}  // namespace kelvaro::qt
