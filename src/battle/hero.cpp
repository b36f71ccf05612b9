/*
 * Switches the two optional effect objects: `eff` goes on at Start, `effect` waits for Show, and
 * Close hides both.
 */
#include "battle/hero.h"

#include "platform/anim/animator.h"

namespace qv {

void Hero::Start() {
    animator = GetComponent<Animator>();
    if (GameObject* e = eff.get()) e->SetActive(true);
}

void Hero::Show() {
    if (GameObject* e = effect.get()) e->SetActive(true);
}

void Hero::Close() {
    if (GameObject* e = eff.get()) e->SetActive(false);
    if (GameObject* e = effect.get()) e->SetActive(false);
}

}  // namespace qv
