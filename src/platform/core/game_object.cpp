/*
 * Keeps the scene tree: each object's local pose, parent links, active state and components, with
 * lookups by name, path and tag. A move marks transforms stale downwards, and world matrices are
 * rebuilt on reading, each from its parent's. Changes of structure, activity or enabled state go
 * through here to Engine, which holds the list of roots and is told after the fields and links are
 * updated. Layout changes are counted there too, for objects that carry part of the interface.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace qv {

// ---- Transform -------------------------------------------------------------------------------

void Transform::MarkChildren() {
    if (inLayout_) Engine::Get().LayoutChangedAt(this);
    MarkDescendants();
}

void Transform::MarkDescendants() {
    for (Transform* c : children_)
        if (!c->dirty_) c->MarkDirty();
        else {
            // Its matrix is stale already, but what keeps its versions, or those of its own children
            // (a walker's known position, a collider's placement), must still see this move.
            c->axesDirty_ = true;
            ++c->version_;
            ++c->axesVersion_;
            if (!c->children_.empty()) c->MarkDescendants();
        }
}

// Two routes: with axesDirty_ the whole matrix is rebuilt, otherwise only the translation column.
// Code that writes localRotation_ or localScale_ directly must therefore mark the axes stale, or
// the old ones stay in world_.
const Mat4& Transform::Recompute() const {
    if (axesDirty_) {
        // T * R * S written out: this runs for every moved object every frame.
        glm::mat3 r = glm::mat3_cast(localRotation_);
        // Matrices are column-major, so scaling each rotation column by one axis equals R * S.
        // With no rotation and scale (2, 1, 1), the first column becomes (2, 0, 0, 0).
        Mat4 local(Vec4(r[0] * localScale_.x, 0), Vec4(r[1] * localScale_.y, 0), Vec4(r[2] * localScale_.z, 0),
                   Vec4(localPosition_, 1));
        if (parent_) {
            const Mat4& up = parent_->localToWorld();
            world_ = up * local;
            world_[3] = Place(up, localPosition_);
        } else {
            world_ = local;
        }
    } else {
        // Only the local position moved since the last full computation, and no ancestor did (that
        // marks the axes too): the position column is all that changes, computed as above.
        world_[3] = parent_ ? Place(parent_->localToWorld(), localPosition_) : Vec4(localPosition_, 1);
    }
    dirty_ = false;
    axesDirty_ = false;
    return world_;
}

const Mat4& Transform::RecomputeInverse() const {
    // Any move of this transform or of an ancestor since the last read bumps the version (a read
    // leaves the whole chain clean, so the next move reaches this transform).
    inverse_ = glm::inverse(localToWorld());
    inverseVersion_ = version_;
    inverseValid_ = true;
    return inverse_;
}

// The point is taken into the parent's space with w = 1, so the parent's translation counts. Under
// an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as (2, 0,
// 0).
void Transform::position(const Vec3& p) {
    localPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

// Multiplied up the parent chain on each call rather than read from world_, whose axes also
// contain scale. The cost grows with depth.
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(const Quat& q) {
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// A per-axis product that ignores rotation between levels: scale (3, 1, 1) under (2, 1, 1) gives
// (6, 1, 1). With rotated, unevenly scaled parents it is only an approximation of the true world
// scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no direction to normalize, so the rotation is
    // left as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of parallel to the view direction, in either sense, the up vector
    // can't define a sideways axis, so Z replaces it.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    rotation(glm::quatLookAtLH(dir, up));
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = Engine::Get().roots();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The index counts positions after this transform has been taken out: in A, B, C, moving A to 2
// gives B, C, A. Out-of-range values go to the nearest end. Roots are left where they are.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    if (owner_->HoldsLayout()) Engine::Get().LayoutChangedAt(this);
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(!parent || !parent->IsChildOf(this));
    // Counted where the subtree leaves, and again where it arrives (below).
    const bool holdsLayout = owner_->HoldsLayout();
    if (holdsLayout) Engine::Get().LayoutChangedAt(this);
    Vec3 wp;
    Quat wr;
    Vec3 ws;
    // The world pose has to be read while the old parent is still linked; afterwards the same
    // calls would answer for the new one.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    auto& roots = Engine::Get().roots_;
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::find(v.begin(), v.end(), this));
    } else {
        auto it = std::find(roots.begin(), roots.end(), owner_);
        if (it != roots.end()) roots.erase(it);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Only the moved object's own value is written, since scene() reads the root's and
        // descendants follow without a visit.
        owner_->scene_ = parent_->owner_->scene_;
    } else {
        roots.push_back(owner_);
    }
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides out the new parent's scale: world 6 under a parent scale of 2 becomes local 3.
        // An axis where the parent's scale is zero keeps the world value instead of dividing by
        // zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * wr : wr;
        // Scale and rotation were written straight to their fields, so the marking is done here.
        MarkDirty();
        position(wp);
    } else {
        MarkDirty();
    }
    if (holdsLayout) Engine::Get().LayoutChangedAt(this);
    // Comes last, so whatever the activity change sets off sees the finished links and pose.
    owner_->RefreshActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

// Follows one path segment per level through direct children, and accepts inactive ones. The first
// sibling with a matching name is final: for "a/b", if the first "a" has no "b", the result is
// null even if a second "a" has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part && !c->owner_->IsPendingDestroy()) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The remembered child is used only while it still exists, isn't pending destroy, and has the same
// parent and name; otherwise the search runs again. A failed search stores null, so a child added
// later is still found.
Transform* CachedChild::Get(const Transform* parent) {
    if (GameObject* c = child_.get();
        c && !c->IsPendingDestroy() && c->transform()->parent() == parent && c->name == name_)
        return c->transform();
    Transform* t = parent->Find(name_);
    child_ = t ? t->gameObject() : nullptr;
    return t;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, so the assertion in SetParent rejects self-parenting as
// well as cycles.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string n) : transform_(this) { name = std::move(n); }

GameObject::~GameObject() = default;

// Every object starts as a root in the active scene; SetParent then takes it off the root list and
// gives it the parent's scene. Its local pose is kept, not its world pose.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    Engine& e = Engine::Get();
    go->scene_ = e.activeScene();
    e.roots_.push_back(go);
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

int GameObject::scene() const { return transform_.root()->owner_->scene_; }

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t passes, bool partOfLayout) {
    // Set before LayoutTouched, which does nothing without the flag; otherwise the first layout
    // component on an object would go uncounted.
    transform_.inLayout_ = transform_.inLayout_ || partOfLayout;
    LayoutTouched();
    c->owner_ = this;
    c->passes_ = passes;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Called once the component has its owner and passes and is stored in components_, as Engine
    // works from those. The raw pointer was taken earlier because the move emptied c.
    Engine::Get().OnAttach(raw);
}

bool GameObject::IsRemoved(const Component* c) { return c->removed_; }

bool GameObject::HoldsLayout() const {
    if (transform_.inLayout_) return true;
    for (const Transform* c : transform_.children())
        if (c->gameObject()->HoldsLayout()) return true;
    return false;
}

void GameObject::LayoutTouched() const {
    if (transform_.inLayout_) Engine::Get().LayoutChangedAt(&transform_);
}

// Changes only this object's own switch. Turning it on under an inactive parent leaves
// activeInHierarchy_ false, and Engine hears nothing until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(transform_.parent() ? transform_.parent()->owner_->activeInHierarchy_ : true);
}

// Engine is told about a parent before its children. Children are visited by index because that
// call may lead to code that changes the child list, which would invalidate iterators.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        Engine::Get().OnActiveChanged(this, now);
    }
    // Children follow even when this object's state did not change (re-parenting).
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->RefreshActive(now);
}

namespace {
// Depth first, parent before children. An inactive or dying object hides its whole subtree.
GameObject* FindByNameIn(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return nullptr;
    if (go->name == name) return go;
    for (Transform* c : t->children())
        if (GameObject* hit = FindByNameIn(c, name)) return hit;
    return nullptr;
}
// Visits in the same order and with the same pruning as FindByNameIn, but the callback can't end
// the walk early.
template <class F>
void Walk(Transform* t, F&& f) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    f(go);
    for (Transform* c : t->children()) Walk(c, f);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto roots = Engine::Get().roots();
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* r : roots)
            if (GameObject* hit = FindByNameIn(r->transform(), nameOrPath)) return hit;
        return nullptr;
    }
    bool fromRoot = nameOrPath.front() == '/';
    std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    // A path names a chain from any object whose name is the first segment (roots first).
    std::vector<GameObject*> starts;
    for (GameObject* r : roots)
        if (r->name == first && r->activeInHierarchy() && !r->IsPendingDestroy()) starts.push_back(r);
    // Without a leading slash, deeper objects may begin the path too. The parent check in the walk
    // skips roots, which are already in starts.
    if (!fromRoot)
        for (GameObject* r : roots)
            Walk(r->transform(), [&](GameObject* g) {
                if (g->transform()->parent() && g->name == first) starts.push_back(g);
            });
    // A start that leads nowhere, or to an inactive object, gives way to the next. For "A/B/C",
    // each object named A is tried with "B/C" in turn.
    for (GameObject* s : starts) {
        Transform* t = s->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (GameObject* r : Engine::Get().roots()) {
        Walk(r->transform(), [&](GameObject* g) {
            // The walk runs on after a hit, so the check on found keeps the first match in tree
            // order.
            if (!found && g->tag == tag) found = g;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Engine::Get().roots())
        Walk(r->transform(), [&](GameObject* g) {
            if (g->tag == tag) out.push_back(g);
        });
    return out;
}

// ---- Component -------------------------------------------------------------------------------

Component::~Component() = default;

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->LayoutTouched();
    // The flag and the layout count are updated in any case, but Engine enables or disables only a
    // component that has woken on an active object.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on) Engine::Get().EnableComponent(this);
    else Engine::Get().DisableComponent(this);
}

}  // namespace qv
