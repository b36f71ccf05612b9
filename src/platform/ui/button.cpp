// Implementation follows.
#include "platform/ui/button.h"
