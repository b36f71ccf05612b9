// Implementation follows.
#include "platform/device/lifecycle.h"
