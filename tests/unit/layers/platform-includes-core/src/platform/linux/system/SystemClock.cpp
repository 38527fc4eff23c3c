#include "core/time/DateTime.h"
