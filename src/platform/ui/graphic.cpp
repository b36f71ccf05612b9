// Implementation follows.
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_mask.h"
