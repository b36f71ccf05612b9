/*
 * Opens a ladder button from the stored wins and leads its clicks to a battle. Start works out the
 * level number and wires Select only when the level is open. Select fills the hub's shared details
 * and points their battle button at Selected, which leaves the level name in DataManager and loads
 * the transition scene.
 */
#include "menu/level_select.h"

#include "language/level_title.h"
#include "menu/loading.h"
#include "menu/main_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "progress/clearance_record.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "shell/clock_text.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

bool Won(const std::string& n) { return Store::GetString("Level" + n) == keys::LevelWon; }

void SetChild(Transform* t, size_t i, bool on) {
    if (Transform* c = t->GetChild(i)) c->gameObject()->SetActive(on);
}

}  // namespace

void LevelSelect::Start() {
    Transform* self = transform();
    Transform* parent = self->parent();
    const std::string& name = gameObject()->name;
    // The first sibling has no level before it, so it is open without any win.
    const bool first = parent && parent->GetChild(0) && parent->GetChild(0)->gameObject()->name == name;
    const int n = LevelNumberOf(name);
    const bool numeric = n != 0;
    if (numeric) result = n;
    if (first) {
        isSelect = true;
        isWin = Won(name);
    } else if (numeric) {
        // Button "8" opens once the key "Level7" holds the won value; a name that is no level
        // number leaves the button locked.
        isSelect = Won(std::to_string(n - 1));
        isWin = Won(name);
    }
    if (!isSelect) return;
    SetChild(self, 0, false);
    SetChild(self, 2, false);
    SetChild(self, 3, !isWin);
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener(this, &LevelSelect::Select);
}

void LevelSelect::Select() {
    PlaySound("map_select");
    const int n = result;
    DataManager* data = DataManager::_dataManager.get();
    // Level n sits at index n - 1; without DataManager or a matching entry the record counts as 0.
    masterRecords = data && n >= 1 && n <= static_cast<int>(data->masterRecords.size())
                        ? data->masterRecords[static_cast<size_t>(n - 1)]
                        : 0;
    MainManager* menu = MainManager::_mainManager.get();
    const std::string& name = gameObject()->name;
    if (Won(std::to_string(n))) {
        clearanceRecord = ReadClearanceRecord(std::to_string(n));
        // The crown needs a time strictly below the master record; a tie hides it.
        if (menu && menu->crown) menu->crown->SetActive(clearanceRecord < masterRecords);
        if (menu && menu->clearanceRecord) menu->clearanceRecord->text = ClockText(clearanceRecord);
    } else {
        if (menu && menu->crown) menu->crown->SetActive(false);
        if (menu && menu->clearanceRecord) menu->clearanceRecord->text.clear();
    }
    if (!menu) return;
    if (menu->levelInformation) menu->levelInformation->SetActive(true);
    if (menu->level) menu->level->text = LevelTitle(Localization::Current(), n, name);
    if (menu->masterRecords) menu->masterRecords->text = ClockText(masterRecords);
    if (Button* go = menu->levelBattle.get()) {
        // The battle button is shared by the whole ladder. Without this, levels chosen earlier
        // would keep their listeners and one press would run Selected for each of them.
        go->onClick.RemoveAllListeners();
        go->onClick.AddListener(this, &LevelSelect::Selected);
    }
}

void LevelSelect::Selected() {
    if (!isSelect) return;
    if (DataManager* data = DataManager::_dataManager.get())
        data->levelName = CheckedLevelName(gameObject()->name, "level button");
    SceneManager::LoadSceneAsync(kTransitionScene);
}

}  // namespace qv
