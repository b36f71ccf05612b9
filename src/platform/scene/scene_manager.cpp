/*
 * Keeps the build list and turns load requests into scene changes at one point of the frame. The
 * static calls only check the index and queue a request; Step later takes requests from the queue,
 * and Activate swaps the objects. Because the list never shrinks, an index checked when queued is
 * still valid when activated.
 */
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/quote.h"

namespace qv {

SceneManager& SceneManager::Get() {
    // Created and registered with the engine on first use, and never deleted.
    static SceneManager* s = [] {
        auto* p = new SceneManager();
        Engine::Get().RegisterSystem(Phase::SceneLoad, p);
        return p;
    }();
    return *s;
}

void SceneManager::SetScene(int index, std::string name, Builder build) {
    if (index < 0) return;
    auto& l = Get().list_;
    // Skipped indices become unnamed entries without a builder: setting index 3 in an empty list
    // makes the count 4. They load by index as empty scenes, but IndexOf never finds them.
    if (static_cast<size_t>(index) >= l.size()) l.resize(index + 1);
    l[index] = {std::move(name), std::move(build)};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Get().list_.size()); }

int SceneManager::IndexOf(const std::string& name) {
    auto& l = Get().list_;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].name == name && !name.empty()) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOf(int index) {
    static const std::string empty;
    auto& l = Get().list_;
    return index >= 0 && static_cast<size_t>(index) < l.size() ? l[index].name : empty;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= sceneCountInBuildSettings()) {
        QV_LOG_ERROR("scene index %d is not in the build list", index);
        return false;
    }
    Get().pending_.push_back({index, nullptr});
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    int idx = IndexOf(name);
    if (idx < 0) {
        QV_LOG_ERROR("scene %s is not in the build list", Quote(name).c_str());
        return false;
    }
    return LoadScene(idx);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= sceneCountInBuildSettings()) {
        QV_LOG_ERROR("scene index %d is not in the build list", index);
        // A refused load comes back already finished, so a caller waiting on isDone does not wait
        // forever.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    Get().pending_.push_back({index, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int idx = IndexOf(name);
    if (idx < 0) QV_LOG_ERROR("scene %s is not in the build list", Quote(name).c_str());
    return LoadSceneAsync(idx < 0 ? -1 : idx);
}

Scene SceneManager::GetActiveScene() {
    int a = Get().active_;
    return {NameOf(a), a};
}

void SceneManager::Activate(int index) {
    Engine& e = Engine::Get();
    // The engine's active scene can differ from active_, so both are unloaded before the new index
    // is set.
    if (active_ >= 0) e.UnloadSceneObjects(active_);
    e.UnloadSceneObjects(e.activeScene());
    active_ = index;
    e.SetActiveScene(index);
    if (list_[index].build) {
        Engine::BuildScope scope;
        list_[index].build();
    }
}

void SceneManager::Step() {
    if (pending_.empty()) return;
    // Direct loads win over background ones and happen now; the last request of a frame counts.
    for (size_t i = pending_.size(); i-- > 0;) {
        if (!pending_[i].op) {
            int idx = pending_[i].index;
            // Erased before Activate, since the builder may queue loads of its own. Those land
            // behind position i, so the loop below leaves them for a later Step.
            pending_.erase(pending_.begin() + static_cast<long>(i));
            // Background loads started before it belong to the old scene's plans; keep them running.
            Activate(idx);
            for (size_t j = i; j-- > 0;)
                if (!pending_[j].op) pending_.erase(pending_.begin() + static_cast<long>(j));
            return;
        }
    }
    // Only the oldest background load advances. Its progress goes 0.225, 0.45, 0.675, 0.9 over
    // four steps, and the fifth can activate it.
    Pending& p = pending_.front();
    if (p.frames < kAsyncLoadFrames) {
        ++p.frames;
        p.op->progress = 0.9f * static_cast<float>(p.frames) / kAsyncLoadFrames;
        return;
    }
    if (!p.op->allowSceneActivation) return;
    // Copied out because the erase invalidates p.
    auto op = p.op;
    int idx = p.index;
    pending_.erase(pending_.begin());
    Activate(idx);
    op->progress = 1;
    op->isDone = true;
}

// The build list stays, so scenes need not be set again.
void SceneManager::Reset() {
    pending_.clear();
    active_ = -1;
}

}  // namespace qv
