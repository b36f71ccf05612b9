// Implementation follows.
#include "platform/ui/toggle.h"
