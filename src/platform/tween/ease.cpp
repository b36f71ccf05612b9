// Implementation follows.
#include "platform/tween/ease.h"
