// Implementation follows.
#include "platform/device/clock.h"
