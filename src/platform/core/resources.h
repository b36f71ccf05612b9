#pragma once
// Resources by path ("Role/red/leader-red", "Materials/castle-red", "Sound/clickMenu"), registered by
// the content. A miss logs one line naming the path and yields null.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace qv {

/// A template of an object tree: a function that builds it. Instantiate() calls it.
struct Prefab {
    std::string path;
    std::function<GameObject*()> build;
    /// The memory its last instance took, learnt by Instantiate: the next one is built in one block of
    /// that size.
    mutable size_t blockBytes = 0;
};

/// Surface look of a mesh.
struct Material {
    std::string name;
    Color color = Color::White();
    Color emission = Color::Clear();
    /// "lit" (flat-shaded), "unlit", or "additive" (glowing effects).
    std::string shader = "lit";
    bool transparent = false;
    /// Drawn after everything else of its camera, through what stands in front (markers that must
    /// never hide behind a model); implies transparent.
    bool overlay = false;
};

/// A 2D picture for the interface. Pixels are made on first use by `rasterize`, so headless runs pay
/// nothing for them.
struct Sprite {
    std::string name;
    int width = 0, height = 0;
    /// Nine-slice borders in pixels: left, bottom, right, top.
    Vec4 border{0};
    std::function<void(Sprite&)> rasterize;
    /// RGBA8, row 0 at the top; empty until rasterized.
    std::vector<uint8_t> rgba;
    uint32_t version = 0;
    const std::vector<uint8_t>& Pixels() {
        if (rgba.empty() && rasterize) {
            rasterize(*this);
            ++version;
        }
        return rgba;
    }
};

/// Sound data: interleaved 16-bit samples, or a file the audio backend streams.
struct AudioClip {
    std::string name;
    float length = 0;
    int sampleRate = 44100;
    int channels = 2;
    std::shared_ptr<const std::vector<int16_t>> samples;
    std::string file;
};

class Resources {
public:
    template <class T>
    static void Register(std::string path, std::shared_ptr<T> value) {
        Map()[Key{typeid(T), std::move(path)}] = std::move(value);
    }
    static void RegisterPrefab(std::string path, std::function<GameObject*()> build) {
        auto p = std::make_shared<Prefab>();
        p->path = path;
        p->build = std::move(build);
        Register<Prefab>(std::move(path), std::move(p));
    }
    /// Called on a miss for type T before giving up (for example, audio clips from the cache folder).
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        Loaders()[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, true));
    }
    /// Like Load, without the log line on a miss.
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, false));
    }
    template <class T>
    static bool Has(std::string_view path) { return TryLoad<T>(path) != nullptr; }
    /// Every registered path of type T, sorted.
    template <class T>
    static std::vector<std::string> Paths() { return PathsErased(typeid(T)); }
    /// Forgets every resource and loader, and the misses already logged: a miss after it logs again.
    static void Clear();

private:
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.path); }
    };
    static std::unordered_map<Key, std::shared_ptr<void>, KeyHash>& Map();
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool logMiss);
    static std::vector<std::string> PathsErased(std::type_index type);
};

/// Builds a prefab's tree under parent (or at the root) at a world position and rotation. Awake runs
/// after the whole tree exists. Null prefab: null result and one log line.
GameObject* Instantiate(const Prefab* prefab, Vec3 position = Vec3(0), Quat rotation = QuatIdentity(),
                        Transform* parent = nullptr);
inline GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position = Vec3(0),
                               Quat rotation = QuatIdentity(), Transform* parent = nullptr) {
    return Instantiate(prefab.get(), position, rotation, parent);
}
/// Instantiate by resource path.
GameObject* Instantiate(std::string_view path, Vec3 position = Vec3(0), Quat rotation = QuatIdentity(),
                        Transform* parent = nullptr);

}  // namespace qv
