#include <chrono>
#include "platform/Clock.h"
