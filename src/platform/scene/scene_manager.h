#pragma once
// The build list and scene loading: by index or name, at once or in the background with a progress that
// holds at 0.9 until activation is allowed. Loads happen at the scene-load point of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace qv {

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

/// A background load. progress runs from 0 to 0.9 while loading, stays at 0.9 while
/// allowSceneActivation is false, and is 1 with isDone once the scene is active.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager final : public System {
public:
    using Builder = std::function<void()>;

    /// Sets the entry of the build list at index (the list grows as needed). An empty builder makes an
    /// empty scene.
    static void SetScene(int index, std::string name, Builder build = {});
    static int sceneCountInBuildSettings();
    static int IndexOf(const std::string& name);
    static const std::string& NameOf(int index);

    /// Loads at the scene-load point of this frame; false (and a log line) for an unknown scene.
    static bool LoadScene(int index);
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();

    /// Frames that a background load takes before it reaches 0.9.
    static constexpr int kAsyncLoadFrames = 4;

    void Step() override;
    void Reset() override;

private:
    SceneManager() = default;
    static SceneManager& Get();
    void Activate(int index);

    struct Entry {
        std::string name;
        Builder build;
    };
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> op;  // null for a direct load
        int frames = 0;
    };
    std::vector<Entry> list_;
    std::vector<Pending> pending_;
    int active_ = -1;
};

}  // namespace qv
