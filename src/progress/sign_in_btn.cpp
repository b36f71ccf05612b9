/*
 * Draws one calendar day and answers its tap; SignIn pushes the state and reward in, and the tap
 * only reads SignIn's isSameDay.
 */
#include "progress/sign_in_btn.h"

#include <string>

#include "progress/sign_in.h"

namespace qv {

void SignInBtn::SetUp() {
    // Both Start and UpdateSignBtn come here, in either order; the flag keeps the listener from
    // being added twice.
    if (setUp_) return;
    setUp_ = true;
    if (!btn) btn = GetComponent<Button>();
    if (Transform* num = transform()->Find("num"))
        if (Text* t = num->gameObject()->GetComponent<Text>()) t->text = gameObject()->name;
    if (Button* b = btn.get()) b->onClick.AddListener(this, &SignInBtn::Btn);
}

void SignInBtn::Start() { SetUp(); }

void SignInBtn::UpdateSignBtn(int state, int32_t signReward) {
    SetUp();
    state_ = state;
    if (GameObject* tick = get.get()) tick->SetActive(state == 2);
    if (Text* t = signRewardText.get()) t->text = "x " + std::to_string(signReward);
}

void SignInBtn::Btn() {
    SignIn* s = SignIn::_signIn.get();
    if (s && s->isSameDay) s->ShowNotice();
}

}  // namespace qv
