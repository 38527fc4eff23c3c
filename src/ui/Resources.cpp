/*
 * Registers the Qt resource bundle named assets through one public entry point.
 */
#include "ui/Resources.h"

#include <QtCore/QtGlobal>

static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace kelvaro {

void initResources() { initAssets(); }

}  // namespace kelvaro
