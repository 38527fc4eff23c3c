/*
 * Defines the kelvaro.platform category, with warnings as its lowest level shown by default.
 */
#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

Q_LOGGING_CATEGORY(lcPlatform, "kelvaro.platform", QtWarningMsg)

}  // namespace kelvaro
