#pragma once
// One building: its garrison and level, growth, upgrades, coin income, and what happens when a troop
// walks in: reinforcement, a fight, and at zero a change of owner.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qv {

class FloatUp;

class ClickArchitecture : public Component {
public:
    int level = 1;
    int total = 10, halfTotal = 5;
    double num = 0;
    Ref<Text> progress;
    Ref<Button> upgrade;
    bool isSelf = false;
    bool isUpgrade = false;
    bool isFrozen = false;
    bool isInvincible = false;
    float doubleTime = 0, time = 0;
    Ref<Image> strip;
    Ref<GameObject> attackImg, attackImgs;
    Tween attack, attacks;
    Ref<GameObject> eff;
    Ref<FloatUp> up;
    std::string mobileClip, initialClip;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// Asks for an upgrade, carried out on the next frame.
    void Upgrade();
    void ShowAttack();
    void ShowAttacks();
    /// Capacity from the level (1..5; other levels keep the old capacity).
    void Level();
    /// Shows the model of a level, in a team's material and layer.
    void Model(int index, const std::shared_ptr<Material>& _material, int _layer);
    void Profits();
    void SnatchProfits();
    void AddNumber();
    void DeleteNumber();
    void UpgradeNumber();

    /// A troop reaches the building (the trigger's arrival, callable directly).
    void Arrive(GameObject* troop);
    /// A troop leaves the building's volume.
    void Depart(GameObject* troop);

private:
    void CarryOutUpgrade();
    void Capture(const std::string& troopTag);
    void Pay(int coins);
    void SetLabel();
    void AddToTeam(float amount);
    void RedrawStrength();
    Vec3 SmokePosition() const;

    CachedChild twist_{"L_Twist_sorsery"};  // the invincibility ring
};

}  // namespace qv
