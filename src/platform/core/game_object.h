#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a hierarchy, and components.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/object_memory.h"

namespace qv {

class Component;
class GameObject;
class Transform;

/// The lists an object owns take their memory where the object does (ObjectMemory).
using TransformList = std::vector<Transform*, ObjectAllocator<Transform*>>;
using OwnedComponents = std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>>;

/// c as a T, or null: dynamic_cast's answer, with the misses of each class remembered (defined in
/// component.h).
template <class T>
T* ComponentAs(Component* c);

/// Position, rotation and scale relative to a parent, with ordered children.
class alignas(64) Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const TransformList& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Child by name or by a path of names ("frame/progress"), active or not; null if none.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    // A setter given the value the transform holds, to the bit, changes nothing: nothing is marked,
    // no version moves (a board turned to the camera every frame while neither moves).
    const Vec3& localPosition() const { return localPosition_; }
    void localPosition(const Vec3& p) {
        if (Same(p, localPosition_)) return;
        localPosition_ = p;
        MarkMoved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void localRotation(const Quat& q) {
        if (Same(q, localRotation_)) return;
        localRotation_ = q;
        MarkDirty();
    }
    /// Both at once: one change of the world matrix instead of two.
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
        if (Same(p, localPosition_) && Same(q, localRotation_)) return;
        localPosition_ = p;
        localRotation_ = q;
        MarkDirty();
    }
    const Vec3& localScale() const { return localScale_; }
    void localScale(const Vec3& s) {
        if (Same(s, localScale_)) return;
        localScale_ = s;
        MarkDirty();
    }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void localEulerAngles(const Vec3& e) { localRotation(Euler(e)); }

    Vec3 position() const { return Vec3(localToWorld()[3]); }
    void position(const Vec3& p);
    /// The world position a local position would give this transform: exactly what position() reads
    /// after localPosition(local), without moving anything.
    Vec3 PositionOfLocal(const Vec3& local) const {
        return parent_ ? Vec3(Place(parent_->localToWorld(), local)) : local;
    }
    Quat rotation() const;
    void rotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void eulerAngles(const Vec3& e) { rotation(Euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    /// Turns the forward axis to face a world point.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
    void Translate(const Vec3& delta) { position(position() + delta); }
    void Rotate(const Vec3& eulerDeg) { localRotation(localRotation_ * Euler(eulerDeg)); }

    const Mat4& localToWorld() const { return dirty_ ? Recompute() : world_; }
    /// The inverse of localToWorld, kept until this transform or an ancestor moves.
    const Mat4& worldToLocal() const {
        return inverseValid_ && inverseVersion_ == version_ ? inverse_ : RecomputeInverse();
    }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

    /// Bumped whenever this transform or an ancestor moves; lets caches skip unchanged objects.
    uint32_t version() const { return version_; }
    /// The layout count (Engine::layoutVersion) at the last change of the interface's layout made
    /// at or below this transform.
    uint64_t layoutChangedAt() const { return layoutChangedAt_; }
    /// Bumped whenever the world matrix may change other than in its position column (a rotation,
    /// a scale, a new parent, any move of an ancestor): a cache of those columns stays good while
    /// it holds, and only follows the position.
    uint32_t axesVersion() const { return axesVersion_; }

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    /// Rotation, scale or parent changed: the whole world matrix is recomputed.
    void MarkDirty() {
        dirty_ = true;
        axesDirty_ = true;
        ++version_;
        ++axesVersion_;
        if (inLayout_ || !children_.empty()) MarkChildren();
    }
    /// Only the local position changed: the world matrix keeps its rotation and scale columns.
    void MarkMoved() {
        dirty_ = true;
        ++version_;
        if (inLayout_ || !children_.empty()) MarkChildren();
    }
    /// Counts a change to the layout, and marks the children (their world matrices depend on the
    /// whole of this one).
    void MarkChildren();
    void MarkDescendants();
    const Mat4& Recompute() const;
    const Mat4& RecomputeInverse() const;
    /// A parent's matrix applied to a local position: the one way both the world matrix and
    /// PositionOfLocal compute it.
    static Vec4 Place(const Mat4& up, const Vec3& p) { return up[0] * p.x + up[1] * p.y + up[2] * p.z + up[3]; }

    // A move's reads and writes fill the first cache line, the world matrix the second (the engine
    // places objects on a line: ObjectMemory).
    GameObject* owner_;
    Transform* parent_ = nullptr;
    TransformList children_;
    Vec3 localPosition_{0};
    uint32_t version_ = 0;
    uint32_t axesVersion_ = 0;
    mutable bool dirty_ = true;      // world_ is stale
    mutable bool axesDirty_ = true;  // ... in its rotation and scale columns too, not only its position
    mutable bool inverseValid_ = false;
    // Its object has had a component that is part of the interface's layout: read on every mark, so
    // it is kept here rather than in the object's own line.
    bool inLayout_ = false;
    mutable Mat4 world_{1};
    Quat localRotation_ = QuatIdentity();
    Vec3 localScale_{1};
    mutable uint32_t inverseVersion_ = 0;
    mutable Mat4 inverse_{1};
    // The layout count at the last change of the layout at or below this transform (Engine::
    // LayoutChangedAt); in the padding after the inverse, out of the frame's way.
    mutable uint64_t layoutChangedAt_ = 0;
};

/// A child found by name once and kept while it is still that child, so per-frame lookups skip the
/// walk over the children (for parents with one child of that name).
class CachedChild {
public:
    explicit CachedChild(std::string name) : name_(std::move(name)) {}
    /// As parent->Find(name) for a single name.
    Transform* Get(const Transform* parent);

private:
    std::string name_;
    Ref<GameObject> child_;
};

/// A node of a scene. Created with GameObject::Create; freed only by Destroy at the end of a frame.
class GameObject final : public Object {
    // Laid out in the order declared, for the frame's reads: the first cache line holds the flags
    // every pass reads, beside Object's, the layer and the tag; the transform's own lines follow.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool freed_ = false;  // callbacks done, memory released at the end of the sweep
    int scene_ = 0;

public:
    int layer = 0;
    std::string tag = "Untagged";

    /// Creates an active object at the root of the active scene (or under parent).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// This object or one below it carries a part of the interface's layout.
    bool HoldsLayout() const;
    /// Counts a change to the layout (Engine::layoutVersion) when this object carries a part of it.
    void LayoutTouched() const;

    /// Adds a component; Awake and OnEnable run at once when the object is active (or when the
    /// surrounding build scope closes).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), PassesOf<T>(), T::kPartOfLayout);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, self first; includeInactive as in common engines.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const OwnedComponents& components() const { return components_; }

    /// Scene this object belongs to (its root's); -1 for objects that survive scene loads.
    int scene() const;

    // Finding (active objects only, as common engines do).
    /// By name, or by a path from a root ("Canvas/frame/progress"); null if none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, uint8_t passes, bool partOfLayout);
    /// The frame passes a component class takes part in: bit 0 when it (or a base below Component)
    /// has its own Update, bit 1 for LateUpdate. Classes that keep the empty ones are never visited.
    template <class T>
    static constexpr uint8_t PassesOf() {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Plain> ? 0 : 1) |
               (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : 2);
    }
    static bool IsRemoved(const Component* c);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    OwnedComponents components_;

public:
    std::string name;
};

}  // namespace qv
