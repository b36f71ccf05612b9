// Implementation follows.
#include "platform/ui/ui_tweens.h"
