// Implementation follows.
#include "platform/anim/animator.h"
