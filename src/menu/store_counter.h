#pragma once
// A currency counter that keeps no copy: every frame it shows what the store holds under its key.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace qv {

class StoreCounter : public Component {
public:
    std::string key;
    /// The text on this object unless set.
    Ref<Text> text;

    void Awake() override;
    void LateUpdate() override;
    /// Writes the stored value (0 when absent) into the text.
    void Refresh();
};

}  // namespace qv
