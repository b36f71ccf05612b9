// Implementation follows.
#include "platform/tween/tween.h"
