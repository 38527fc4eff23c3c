#include "ui/win32/MainWindow.h"
