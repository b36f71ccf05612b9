// Implementation follows.
#include "platform/audio/audio_backend.h"
