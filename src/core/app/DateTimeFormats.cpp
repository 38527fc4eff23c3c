/*
 * Does nothing: the formats it names are already fixed constants.
 */
#include "core/app/DateTimeFormats.h"

namespace kelvaro {

void SetDateTimeFormats() {}

}  // namespace kelvaro
