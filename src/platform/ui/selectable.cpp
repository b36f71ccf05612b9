// Implementation follows.
#include "platform/ui/selectable.h"
