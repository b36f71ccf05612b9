// Implementation follows.
#include "platform/device/locale.h"
