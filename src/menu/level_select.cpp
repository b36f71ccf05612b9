#include "menu/level_select.h"

#include "menu/loading.h"
#include "menu/main_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "shell/audio_manager.h"
#include "shell/clock_text.h"

namespace qv {
namespace {

bool Won(const std::string& n) { return Store::GetString("Level" + n) == keys::LevelWon; }

void SetChild(Transform* t, size_t i, bool on) {
    if (Transform* c = t->GetChild(i)) c->gameObject()->SetActive(on);
}

// A decimal integer, nothing else; false for text, signs and numbers past the 32-bit range.
bool ParseLevel(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
}

}  // namespace

std::string LevelTitle(Language l, int n, const std::string& name) {
    const bool pad = n <= 9;
    const char* prefix = l == Language::CN   ? (pad ? "关卡 0" : "关卡 ")
                         : l == Language::AR ? (pad ? "مستوى 0" : "مستوى ")
                                             : (pad ? "Level 0" : "Level ");
    return prefix + name;
}

void LevelSelect::Start() {
    Transform* self = transform();
    Transform* parent = self->parent();
    const std::string& name = gameObject()->name;
    const bool first = parent && parent->GetChild(0) && parent->GetChild(0)->gameObject()->name == name;
    int n = 0;
    const bool numeric = ParseLevel(name, n);
    if (numeric) result = n;
    if (first) {
        isSelect = true;
        isWin = Won(name);
    } else if (numeric) {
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
    if (AudioManager* a = AudioManager::_instance.get()) a->PlaySound("map_select");
    const int n = result;
    DataManager* data = DataManager::_dataManager.get();
    masterRecords = data && n >= 1 && n <= static_cast<int>(data->masterRecords.size())
                        ? data->masterRecords[static_cast<size_t>(n - 1)]
                        : 0;
    MainManager* menu = MainManager::_mainManager.get();
    const std::string& name = gameObject()->name;
    if (Won(std::to_string(n))) {
        clearanceRecord = Store::GetFloat(keys::ClearanceRecordKey(n), 0);
        if (menu && menu->crown) menu->crown->SetActive(clearanceRecord < masterRecords);
        if (menu && menu->clearanceRecord) menu->clearanceRecord->text = ClockText(clearanceRecord);
    } else {
        if (menu && menu->crown) menu->crown->SetActive(false);
        if (menu && menu->clearanceRecord) menu->clearanceRecord->text.clear();
    }
    if (!menu) return;
    if (menu->levelInformation) menu->levelInformation->SetActive(true);
    if (menu->level) menu->level->text = LevelTitle(CurrentLanguage(), n, name);
    if (menu->masterRecords) menu->masterRecords->text = ClockText(masterRecords);
    if (Button* go = menu->levelBattle.get()) {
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
