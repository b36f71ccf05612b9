/*
 * Finds the object tagged hero on each press and triggers its attack, then turns that same object
 * during a drag. The press must come first because it sets player, and OnBeginDrag sets the
 * position from which OnDrag takes its first difference.
 */
#include "battle/skill_description.h"

#include "battle/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace qv {

void SkillDescription::OnInitializePotentialDrag(PointerEventData&) {
    GameObject* model = GameObject::FindWithTag("hero");
    player = model;
    if (!model) return;
    Hero* h = model->GetComponent<Hero>();
    if (!h) return;
    Animator* a = model->GetComponent<Animator>();
    GameObject* e = h->eff.get();
    // Without an effect object nothing here tells whether a strike is running, so each press
    // triggers one.
    if (!e) {
        if (!a) return;
        animator = a;
        a->SetTrigger("attack");
        return;
    }
    // While the effect still shows, the last strike has not ended: no restart.
    if (!a || e->activeSelf()) return;
    animator = a;
    e->SetActive(true);
    a->SetTrigger("attack");
}

void SkillDescription::OnBeginDrag(PointerEventData& e) { oldPos = Vec3(e.position, 0); }

void SkillDescription::OnDrag(PointerEventData& e) {
    pos = e.position.x - oldPos.x;
    oldPos = Vec3(e.position, 0);
    if (pos != 0) Move(pos);
}

void SkillDescription::Move(float position) {
    horizontal = -position;
    // A drag of 10 pixels to the right in a 0.02 s frame gives -10 * 0.02 * 50 = -10 degrees.
    if (GameObject* p = player.get()) p->transform()->Rotate(Vec3(0, horizontal * Time::deltaTime() * kTurnRate, 0));
}

}  // namespace qv
