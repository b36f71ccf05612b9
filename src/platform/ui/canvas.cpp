// Implementation follows.
#include "platform/ui/canvas.h"
