/*
 * Hands each warning text to Qt's logging under the platform category.
 */
#include "platform/linux/desktop/QtLog.h"

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

void QtLog::warning(const std::string& text) {
    // noquote prints the text as given, without the quotes QDebug puts around strings.
    qCWarning(lcPlatform).noquote() << QString::fromStdString(text);
}

}  // namespace kelvaro
