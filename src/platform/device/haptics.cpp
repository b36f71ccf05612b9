// Implementation follows.
#include "platform/device/haptics.h"
