#pragma once
// Failures of the desktop services that the user would otherwise never learn of. Warnings show
// by default; QT_LOGGING_RULES="kelvaro.platform.debug=true" shows the rest as well.
#include <QLoggingCategory>

namespace kelvaro {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace kelvaro
