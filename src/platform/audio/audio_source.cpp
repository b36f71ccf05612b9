// Implementation follows.
#include "platform/audio/audio_source.h"
