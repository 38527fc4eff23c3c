#include <time.h>
#include "platform/Clock.h"
#include "platform/linux/system/SystemClock.h"
