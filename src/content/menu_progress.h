#pragma once
// The hub's progression: the achievement and daily-task rows, the 30-day calendar with its sign-in,
// the idle-income pot, and the link through which they reach the hub.
#include "platform/core/game_object.h"

namespace qv {
class MainManager;
class SignIn;
}  // namespace qv

namespace qv::content {

/// Six achievement rows ("coin" ... "combatants") into a list's content.
void FillAchievementList(Transform* content);
/// Six daily-task rows ("hero" ... "combatantsDay") into a list's content.
void FillDailyList(Transform* content);
/// The 30 day buttons into the calendar's content and the notice of a day already taken into
/// `window`, both handed to the sign-in.
void FillSignCalendar(Transform* content, Transform* window, SignIn* signIn);

/// The progression of one hub visit, into the hub's lists: the rows, the calendar and its sign-in,
/// the pot (on the first visit) and the link to the hub's reward panels, sign-in pop-up and tip.
void BuildMenuProgress(MainManager* m);

}  // namespace qv::content
