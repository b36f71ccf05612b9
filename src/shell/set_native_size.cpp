/*
 * Start runs once and does nothing on an object without an Image.
 */
#include "shell/set_native_size.h"

#include "platform/ui/image.h"

namespace qv {

void SetNativeSize::Start() {
    if (Image* img = GetComponent<Image>()) img->SetNativeSize();
}

}  // namespace qv
