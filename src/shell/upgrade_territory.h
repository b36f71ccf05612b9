#pragma once
// The home territory (the territory scene): one model per building kind, tapped to open its upgrade
// page, upgraded for building shards a level; the level labels and bonus lines of the pages, the
// shard counter, the notice of a locked kind, and the ways back to the hub and to its shop.
#include <array>

#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "progress/territory.h"

namespace qv {

class Camera;
class Text;
class Transform;

class UpgradeTerritory : public Component {
public:
    static Ref<UpgradeTerritory> _upgradeTerritory;

    /// The kinds' models: their children are the decorations, the last one a marker hidden while the
    /// model is focused.
    Ref<GameObject> barracks, blacksmith, castle, stable, tower;
    /// Level labels of the upgrade pages.
    Ref<Text> barracksText, blacksmithText, castleText, stableText, towerText;
    /// The building-shard counter.
    Ref<Text> fragmentsText;
    /// Bonus lines of the upgrade pages.
    Ref<Text> barracksDescription, blacksmithDescription, castleDescription, stableDescription, towerDescription;
    Ref<Camera> _camera;
    /// The button back to the hub.
    Ref<GameObject> returnBtn;
    /// The shard counter panel, shown while a model is focused.
    Ref<GameObject> fragments;
    /// The tappable models and the locked placeholders, by kind (territory::Kind).
    std::array<Ref<GameObject>, territory::kKindCount> build, unclockBuild;
    /// The locked notice: an image with its text as first child.
    Ref<GameObject> text;
    Tween move, fade, textFade;
    /// The upgrade button pressed last.
    Ref<GameObject> btn;

    void Awake() override;
    void OnDestroy() override;
    /// Unlocked kinds show their models, the notice's animations are made, the counter, the labels
    /// and the bonus lines are written.
    void Start() override;

    /// The pressed upgrade button (named by its kind's key) buys its kind one level.
    void Upgrade();
    /// The decoration rule of one kind on its model.
    void Barracks();
    void Blacksmith();
    void Castle();
    void Stable();
    void Tower();
    /// To the hub's shop for more shards.
    void Add();
    /// Back to the hub, on its territory screen.
    void Return();

    /// The model of a kind.
    GameObject* Model(territory::Kind kind) const;
    /// Shows the locked notice and plays its rise and fade from the start.
    void ShowLockedNotice();

private:
    Text* LevelText(territory::Kind kind) const;
    Text* Description(territory::Kind kind) const;
    void WriteLabels(territory::Kind kind, int language);
    void Decorate(territory::Kind kind);
};

/// Building shards the player holds.
int32_t BuildingShards();
/// An upgrade button's holder: the button (child 0) takes presses and its cost label (child 1) is
/// white when a level is affordable; otherwise the button is off and the label red.
void SetCostLook(Transform* holder, bool affordable);

}  // namespace qv
