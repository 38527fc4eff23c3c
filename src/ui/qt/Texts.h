#pragma once
// The program's texts for Qt widgets: the core's tr(), as a QString. Not QObject::tr: the
// Qt and Win32 front ends read one gettext catalogue.
#include <QString>

#include "translation/Translation.h"

namespace kelvaro::qt {

inline QString qtr(const char* source) {
    return QString::fromStdString(kelvaro::tr(source));
}

inline QString qtrf(const char* source, std::initializer_list<std::string_view> arguments) {
    return QString::fromStdString(kelvaro::trf(source, arguments));
}

}  // namespace kelvaro::qt
