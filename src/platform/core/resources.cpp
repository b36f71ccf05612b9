/*
 * Keeps resources in one process-wide map, keyed by type and path, and builds object trees from
 * prefabs. A lookup tries the map first, then the loader of the type, and stores what the loader
 * yields. Instantiate runs a prefab's build function inside an engine build scope and a memory
 * block, then attaches and places the root. The maps have no lock of their own.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace qv {

std::unordered_map<Resources::Key, std::shared_ptr<void>, Resources::KeyHash>& Resources::Map() {
    static std::unordered_map<Key, std::shared_ptr<void>, KeyHash> map;
    return map;
}

std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>&
Resources::Loaders() {
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> l;
    return l;
}

namespace {

// The misses logged, by type and path: each is logged once, until Resources::Clear().
std::unordered_set<std::string>& Reported() {
    static std::unordered_set<std::string> reported;
    return reported;
}

}  // namespace

// The type in the key is what makes the callers' cast back from void valid; one path may serve
// several types.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path, bool logMiss) {
    Key key{type, std::string(path)};
    auto& map = Map();
    if (auto it = map.find(key); it != map.end()) return it->second;
    if (auto l = Loaders().find(type); l != Loaders().end()) {
        if (auto v = l->second(key.path)) {
            // A hit from a loader is kept, so later loads share it; a null is not, so the next
            // load asks the loader again.
            map[key] = v;
            return v;
        }
    }
    if (logMiss) {
        if (Reported().insert(std::string(type.name()) + ":" + key.path).second)
            QV_LOG_ERROR("resource not found: \"%s\"", key.path.c_str());
    }
    return nullptr;
}

std::vector<std::string> Resources::PathsErased(std::type_index type) {
    std::vector<std::string> out;
    for (auto& [k, v] : Map())
        if (k.type == type) out.push_back(k.path);
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::Clear() {
    Map().clear();
    Loaders().clear();
    Reported().clear();
}

GameObject* Instantiate(const Prefab* prefab, Vec3 position, Quat rotation, Transform* parent) {
    if (!prefab || !prefab->build) {
        QV_LOG_ERROR("Instantiate of a missing prefab");
        return nullptr;
    }
    Engine::BuildScope scope;
    // The tree's objects side by side; closed before the scope wakes them, so what Awake makes lives
    // on its own.
    ObjectMemory::BlockScope block(prefab->blockBytes);
    GameObject* root = prefab->build();
    block.Close();
    // Zero at first, so the first build opens no block and only measures. If it needed 4096 bytes,
    // the next gets 4096; a later build needing 3000 leaves that figure alone.
    prefab->blockBytes = std::max(prefab->blockBytes, block.needed());
    if (!root) {
        QV_LOG_ERROR("prefab \"%s\" built nothing", prefab->path.c_str());
        return nullptr;
    }
    // Parent first: the position and rotation that follow are world values.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->position(position);
    root->transform()->rotation(rotation);
    return root;
}

GameObject* Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
    auto p = Resources::Load<Prefab>(path);
    if (!p) return nullptr;
    return Instantiate(p.get(), position, rotation, parent);
}

}  // namespace qv
