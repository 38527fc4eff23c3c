#include "platform/linux/system/SystemClock.h"
