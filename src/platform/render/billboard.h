#pragma once
// A camera-facing quad for effects (fire, sparks, glows): alpha-blended or additive, drawn after the
// opaque meshes without writing depth. Without a sprite it draws a soft round spot.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {

class Billboard : public Component {
public:
    Color color = Color::White();
    /// Width and height in world units (times the object's scale).
    Vec2 size{1, 1};
    bool additive = true;
    std::shared_ptr<Sprite> sprite;

    static const std::vector<Billboard*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~Billboard() override;

private:
    bool listed_ = false;  // in All(): one that was never enabled leaves without a search
};

}  // namespace qv
