#pragma once
// Physics layer names (0..31) and masks.
#include <string>
#include <string_view>

namespace qv {

class LayerMask {
public:
    static const std::string& LayerToName(int layer);
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0 : 1 << l;
    }
};

}  // namespace qv
