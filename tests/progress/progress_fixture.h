#pragma once
// The progression without a hub: an in-memory store, a fixed clock, the player record and the language
// holder, and a log that keeps warnings. A "start" builds the component anew, as a hub visit does.
#include <string>
#include <vector>

#include "language/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/clock.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "progress/hub_link.h"
#include "support/engine_fixture.h"

namespace qv::test {

class ProgressTest : public EngineTest {
protected:
    std::vector<std::string> warnings;
    std::vector<std::string> sounds;
    LogSink previousSink;

    void SetUp() override {
        EngineTest::SetUp();
        Store::OpenInMemory();
        Store::DeleteAll();
        Clock::Fix(DateTime{2027, 1, 5, 12, 0, 0});
        previousSink = SetLogSink([this](LogLevel l, const std::string& line) {
            if (l != LogLevel::Info) warnings.push_back(line);
        });
        HubLink link;
        link.sound = [this](const std::string& s) { sounds.push_back(s); };
        SetHubLink(link);
        Survivors();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetHubLink({});
        SetLogSink(previousSink);
        Store::Close();
        Clock::Unfix();
    }
    /// The player record (English texts) and the language holder, as every scene has them.
    static void Survivors() {
        {
            Engine::BuildScope scope;
            if (!DataManager::_dataManager) GameObject::Create("DataManager")->AddComponent<DataManager>();
            if (!Localization::_localization) GameObject::Create("Localization")->AddComponent<Localization>();
        }
        DataManager::_dataManager->Data(1);
    }
    /// A restart of the game: every object goes, the store stays.
    void Restart() {
        Engine::Get().Reset();
        Survivors();
    }
};

}  // namespace qv::test
