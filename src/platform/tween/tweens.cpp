// Implementation follows.
#include "platform/tween/tweens.h"
