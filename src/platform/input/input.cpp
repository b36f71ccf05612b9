// Implementation follows.
#include "platform/input/input.h"
