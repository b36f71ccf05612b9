#pragma once
// The selection marker's look: a thick ring in the colour of the team that owns the selected building,
// with a light rim, pulsing in real time and drawn over the building's model so it never hides; where
// frames are drawn, a halo in the same colours pulses round the building's garrison plate too, which
// on a far zoom covers most of the ring. The halo lives and dies with the marker.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/ui/rect_transform.h"

namespace qv::content {

class SelectionRing : public Component {
public:
    /// Pulses a second, and how far the ring swells and its colour dims between beats.
    float rate = 1.6f;
    float swell = 0.08f;
    float dim = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The ring's own material (its colour follows the building's owner).
    const Material* material() const { return material_.get(); }

private:
    void Dress(int layer);

    std::shared_ptr<Material> material_;
    Ref<GameObject> halo_;       // behind the plate, on the building's canvas
    Ref<RectTransform> plate_;   // the plate it surrounds
    Vec3 scale0_{1};
    float t_ = 0;
    int layer_ = -1;  // the owner whose colour the ring shows
};

/// A selection marker of the given outer radius (world units), as the marker resources build it.
GameObject* BuildSelectionRing(const char* name, float radius);

}  // namespace qv::content
