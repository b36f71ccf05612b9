/*
 * Holds the HUD's fixed wording as compile-time constants, so labels need no loading at run time.
 * Each entry lists its strings as Chinese, English, Arabic, and Label in hud_look.cpp passes them
 * to LocalizedText as zh, en and ar in that order. A string in the wrong place would appear under
 * the wrong language without a compile error.
 */
#pragma once
// The battle HUD's labels in Chinese, English and Arabic.
#include "shell/hud_look.h"

namespace qv::hud::words {

inline constexpr Words kTapToStart{"点击屏幕开始战斗", "Tap to start the battle", "انقر لبدء المعركة"};
inline constexpr Words kPaused{"暂停", "Paused", "متوقف مؤقتًا"};
inline constexpr Words kResume{"继续", "Resume", "استئناف"};
inline constexpr Words kSettings{"设置", "Settings", "الإعدادات"};
inline constexpr Words kLevels{"关卡选择", "Levels", "المستويات"};
inline constexpr Words kMainMenu{"主菜单", "Main menu", "القائمة الرئيسية"};
inline constexpr Words kMusic{"音乐", "Music", "الموسيقى"};
inline constexpr Words kSound{"音效", "Sound", "المؤثرات الصوتية"};
inline constexpr Words kVibration{"振动", "Vibration", "الاهتزاز"};
inline constexpr Words kLanguage{"语言", "Language", "اللغة"};
inline constexpr Words kVictory{"胜利！", "Victory!", "النصر!"};
inline constexpr Words kDefeat{"失败", "Defeat", "هزيمة"};
inline constexpr Words kDefeatLine{"你的建筑和部队已全部失守。", "All your buildings and troops have fallen.",
                                   "سقطت جميع مبانيك وقواتك."};
inline constexpr Words kClearTime{"通关时间", "Clear time", "وقت الإنجاز"};
inline constexpr Words kMasterRecord{"大师记录", "Master record", "الرقم القياسي الرئيسي"};
// Labels the enemies beaten, unlike kDefeat, which announces the player's own loss; the names
// differ by two letters.
inline constexpr Words kDefeated{"击败敌军", "Enemies defeated", "الأعداء المهزومون"};
inline constexpr Words kLostSoldiers{"损失士兵", "Soldiers lost", "الجنود المفقودون"};
inline constexpr Words kCaptured{"占领建筑", "Buildings captured", "المباني المستولى عليها"};
inline constexpr Words kLostBuildings{"失去建筑", "Buildings lost", "المباني المفقودة"};
inline constexpr Words kReward{"奖励", "Reward", "المكافأة"};
inline constexpr Words kNewRecord{"打破大师记录！", "Master record broken!", "تم تحطيم الرقم القياسي!"};
inline constexpr Words kNoRecord{"未打破大师记录", "Master record not broken", "لم يتم تحطيم الرقم القياسي"};
inline constexpr Words kNext{"下一步", "Next", "التالي"};
// The factor is written into all three strings, so another multiplier means editing each of them.
inline constexpr Words kTriple{"三倍奖励", "Reward ×3", "مكافأة ×3"};
inline constexpr Words kPlayAgain{"再玩一次", "Play again", "العب مجددًا"};
inline constexpr Words kNotReady{"广告还没准备好", "No ad ready yet", "الإعلان غير جاهز بعد"};
inline constexpr Words kHowToPlay{"玩法说明", "How to play", "طريقة اللعب"};
inline constexpr Words kOk{"知道了", "Got it", "حسنًا"};
// Neighbouring literals join into one string, so only the commas separate the languages: a dropped
// comma would merge two of them and shift the rest. The texts quote rules of the game, such as
// half a garrison marching and one troop a second, and have to change with them.
inline constexpr Words kHelp[3] = {
    {"点击己方红色建筑将其选中，再点击另一座建筑：每座选中建筑的一半兵力会向它进军。",
     "Tap your red buildings to select them, then tap another building: half of each selected garrison marches "
     "there.",
     "انقر على مبانيك الحمراء لتحديدها، ثم انقر على مبنى آخر: يزحف نصف حامية كل مبنى محدد إليه."},
    {"部队到达敌方或中立建筑时会削减其兵力，兵力降到零时建筑归你所有。建筑每秒增加一名士兵。",
     "Troops that reach an enemy or neutral building wear its garrison down; at zero the building is yours. "
     "Buildings grow by one troop a second.",
     "القوات التي تصل إلى مبنى معادٍ أو محايد تُضعف حاميته، وعندما تصل إلى الصفر يصبح المبنى لك. تزداد كل حامية "
     "جنديًا واحدًا في الثانية."},
    {"英雄会带来技能：点击下方的技能按钮，再点击目标。夺取所有敌方建筑即可获胜！",
     "Heroes bring skills: tap a skill button below, then its target. Take every enemy building to win!",
     "يجلب الأبطال مهارات: انقر على زر مهارة في الأسفل، ثم على هدفها. استولِ على كل مباني العدو لتفوز!"},
};

}  // namespace qv::hud::words
