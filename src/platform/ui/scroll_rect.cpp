// Implementation follows.
#include "platform/ui/scroll_rect.h"
