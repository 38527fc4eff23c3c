#include "app/linux/LinuxProgram.h"
