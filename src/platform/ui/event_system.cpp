// Implementation follows.
#include "platform/ui/event_system.h"
