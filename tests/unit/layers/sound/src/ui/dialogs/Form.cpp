#include <QWidget>
#include "core/time/DateTime.h"
