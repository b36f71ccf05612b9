// Implementation follows.
#include "platform/ui/rect_transform.h"
