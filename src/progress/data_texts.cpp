/*
 * Holds the fixed texts as one constant table per language and picks a table by language value.
 * Entries are matched by position: DataManager::Data copies index i of a table to index i of the
 * record, so a text moved in one language must move in all three. The views point at string
 * literals, which live as long as the program.
 */
#include "progress/data_texts.h"

namespace qv {
namespace {

// Some entries spell out amounts that DataManager holds separately, such as the two levels and
// five hundred soldiers of dailyGoals[1] = 2 and dailyGoals[2] = 500. Changing a goal leaves the
// text as it is.
const DataTexts kChinese{
    {"在一段时间内己方部队的速度加倍", "所有在陨石坠落点辐射范围内的部队都将被摧毁",
     "闪电击毁敌方一处建筑内的部队或瞭望塔内半数的部队", "能量护盾在一段时间内可使己方建筑的防御加倍",
     "选中任意敌方建筑，在一段时间内敌方速度减缓一倍",
     "可完全冰冻任意敌方建筑：停止敌方增长，阻止瞭望塔发射，并可以阻止敌方离开建筑",
     "坚固的壁垒封锁建筑，部队无法进入或者退出，被壁垒阻挡的部队将原路返回",
     "在一段时间内己方建筑中人口增长速度变为双倍", "在一段时间内己方部队可以无损穿过敌方瞭望塔"},
    {"获得一个英雄碎片", "通过两个关卡", "击败五百个敌方士兵", "打破任意关卡大师记录", "领取九小时离线收益钻石",
     "损失五百名战斗人员"},
    {"赚取一百万金币", "击败五万名敌方士兵", "失败一次游戏", "占领1377个建筑", "获得全部英雄", "损失一万名战斗人员"},
};

// Adjacent literals without a comma join into one entry, as in the sixth and seventh skills, so
// the space before the break is needed. A comma lost between two entries would still compile: they
// would merge, later ones would shift up and the last would be empty.
const DataTexts kEnglish{
    {"Double the speed of your own troops for a period of time",
     "All troops within the radiation range of the meteorite fall site will be destroyed",
     "Lightning destroys half of the enemy's troops in a building or in a watchtower",
     "Energy shield doubles the defense of your buildings for a period of time",
     "If any enemy building is selected, the enemy's speed is doubled for a period of time",
     "Completely freezes any enemy building: stops enemy growth, prevents watchtowers from firing, and can "
     "prevent enemies from leaving the building",
     "Strong barriers blocking the building, troops cannot enter or exit, troops blocked by the barriers will "
     "return the same way",
     "Double the population growth rate in your building for a period of time",
     "For a period of time, your troops can pass through the enemy watchtower without damage"},
    {"Get a Hero Shard", "Pass two levels", "Defeat 500 enemy soldiers", "Break any level master record",
     "Receive nine-hour offline earnings diamonds", "Loss of 500 combatants"},
    {"Earn one million gold coins", "Defeat 50,000 enemy soldiers", "Fail once game", "Capture 1,377 buildings",
     "Get all heroes", "Loss of 10,000 combatants"},
};

// The sixth and seventh skills span two literals here as well.
const DataTexts kArabic{
    {"على مدار فترة من الزمن ، تتضاعف سرعة قواتك",
     "سيتم تدمير جميع القوات الموجودة في النطاق الإشعاعي لنقطة سقوط النيزك",
     "البرق يدمر القوات في مبنى العدو أو نصف القوات في برج المراقبة",
     "يمكن لدرع الطاقة مضاعفة الدفاع عن المبنى الخاص بك لفترة من الوقت",
     "حدد أي مبنى للعدو ، وسوف تتضاعف سرعة العدو لفترة من الوقت",
     "يمكنه تجميد أي مبنى للعدو تمامًا: إيقاف نمو العدو ، ومنع برج المراقبة من الانطلاق ، ومنع العدو من مغادرة "
     "المبنى",
     "حواجز قوية تسد المبنى ، القوات لا تستطيع الدخول أو الخروج ، القوات التي تسدها الحواجز ستعود إلى مسارها "
     "الأصلي",
     "في غضون فترة زمنية ، تضاعف معدل النمو السكاني في المباني الخاصة",
     "في غضون فترة من الزمن ، يمكن لقواتك المرور عبر برج مراقبة العدو دون ضرر"},
    {"احصل على شظية البطل", "اجتياز مستويين", "اهزم 500 من جنود العدو", "تحطيم أي مستوى قياسي رئيسي",
     "احصل على ماسات أرباح تسع ساعات دون اتصال بالإنترنت", "خسارة 500 مقاتل"},
    {"اربح مليون قطعة ذهبية", "اهزم 50.000 من جنود العدو", "لعبة تفشل مرة واحدة", "الاستيلاء على 1،377 مبنى",
     "احصل على كل الأبطال", "خسارة 10000 مقاتل"},
};

}  // namespace

// The pointer refers to a constant table and is never to be freed; test it for null before use. A
// further language needs a case here besides its table.
const DataTexts* DataTextsFor(int language) {
    switch (language) {
        case 0: return &kChinese;
        case 1: return &kEnglish;
        case 2: return &kArabic;
        default: return nullptr;
    }
}

}  // namespace qv
