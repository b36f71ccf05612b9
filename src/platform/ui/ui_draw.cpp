// Implementation follows.
#include "platform/ui/ui_draw.h"
