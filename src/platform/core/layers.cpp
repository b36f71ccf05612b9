/*
 * Keeps one process-wide table of 32 names indexed by layer number, which the lookups read and
 * SetLayerName overwrites.
 */
#include "platform/core/layers.h"

#include <array>

namespace qv {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}
}  // namespace

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? Names()[layer] : empty;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Slots beyond the initializer list start empty, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

}  // namespace qv
