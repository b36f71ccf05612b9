// Implementation follows.
#include "platform/ui/fade_group.h"
