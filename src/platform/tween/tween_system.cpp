/*
 * Advances pooled animations once a frame. Step adds a clock delta to the position of each playing
 * top-level slot and hands it to Goto, which turns it into a loop and a fraction for a single
 * tween, or into child positions for a sequence; Apply eases the fraction and Write puts the value
 * on the target. Completion and step callbacks run in the middle of this, so the code that fires
 * one fetches the slot again and compares generation and playId. Kills only mark a slot; Sweep
 * frees it at the start or end of a step.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace qv {

namespace {
// Float frame steps do not add up exactly: a 0.5 s tween at 60 fps must end on frame 30.
constexpr double kEps = 1e-6;

// Brings an angle difference into -180..180, so that a rotation goes the short way round: 350
// becomes -10 and -270 becomes 90.
float ShortAngle(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Axes outside the mask keep the value just read from the target, so tweens on different axes of
// one object can run side by side.
Vec3 Masked(Vec3 cur, const Vec4& v, uint8_t mask) {
    if (mask & 1) cur.x = v.x;
    if (mask & 2) cur.y = v.y;
    if (mask & 4) cur.z = v.z;
    return cur;
}
}  // namespace

TweenSystem& TweenSystem::Get() {
    static TweenSystem* s = [] {
        auto* p = new TweenSystem();
        Engine::Get().RegisterSystem(Phase::Tweens, p);
        return p;
    }();
    return *s;
}

// ---- Creation ---------------------------------------------------------------------------------

uint32_t TweenSystem::Allocate() {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // A reused slot is wiped so that nothing of its last tween remains, except the generation,
    // which Free has already raised to make old handles stale.
    Slot& s = slots_[idx];
    uint32_t gen = s.gen;
    s = Slot{};
    s.gen = gen;
    s.live = true;
    s.playing = true;
    s.holdFrame = Time::frameCount();
    (stepping_ ? pending_ : active_).push_back(idx);
    return idx;
}

Tween TweenSystem::Create(Kind kind, Object* target, Vec4 to, float duration, uint8_t mask) {
    uint32_t idx = Allocate();
    Slot& s = slots_[idx];
    s.kind = kind;
    s.mask = mask;
    s.to = to;
    s.duration = duration < 0 ? 0 : duration;
    if (target) {
        s.target = target;
        s.hasTarget = true;
        s.targetIsComponent = dynamic_cast<Component*>(target) != nullptr;
    }
    return Handle(idx);
}

Tween TweenSystem::CreateCustom(Object* target, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                                Vec4 to, float duration) {
    // Mask 15 covers all four components; with the default 7, Capture would hold w at its start
    // value.
    Tween t = Create(Kind::Custom, target, to, duration, 15);
    Slot& s = slots_[t.index()];
    s.get = std::move(get);
    s.set = std::move(set);
    return t;
}

Tween TweenSystem::CreateFrom(Object* target, Vec4 from, Vec4 to, float duration,
                              std::function<void(const Vec4&)> set) {
    Tween t = Create(Kind::Custom, target, to, duration, 15);
    Slot& s = slots_[t.index()];
    s.set = std::move(set);
    s.from = from;
    s.fixedFrom = true;
    return t;
}

TweenSystem::Slot* TweenSystem::Find(Tween t) {
    if (t.index() == 0 || t.index() >= slots_.size()) return nullptr;
    KillOrphans();
    Slot& s = slots_[t.index()];
    return s.live && !s.killed && s.gen == t.generation() ? &s : nullptr;
}

// ---- Values -----------------------------------------------------------------------------------

Vec4 TweenSystem::Read(const Slot& s) const {
    Object* o = s.target.get();
    if (s.kind == Kind::Custom) return s.get ? s.get() : s.from;
    Transform* t = static_cast<GameObject*>(o)->transform();
    switch (s.kind) {
        case Kind::Move: return Vec4(t->position(), 0);
        case Kind::LocalMove: return Vec4(t->localPosition(), 0);
        case Kind::Scale: return Vec4(t->localScale(), 0);
        case Kind::Rotate: return Vec4(t->eulerAngles(), 0);
        case Kind::LocalRotate: return Vec4(t->localEulerAngles(), 0);
        default: return Vec4(0);
    }
}

void TweenSystem::Write(Slot& s, const Vec4& v) {
    if (s.kind == Kind::Custom) {
        if (s.set) s.set(v);
        return;
    }
    Transform* t = static_cast<GameObject*>(s.target.get())->transform();
    switch (s.kind) {
        case Kind::Move: t->position(Masked(t->position(), v, s.mask)); break;
        case Kind::LocalMove: t->localPosition(Masked(t->localPosition(), v, s.mask)); break;
        case Kind::Scale: t->localScale(Masked(t->localScale(), v, s.mask)); break;
        case Kind::Rotate:
            t->rotation(Euler(s.mask == 7 ? Vec3(v) : Masked(t->eulerAngles(), v, s.mask)));
            break;
        case Kind::LocalRotate:
            t->localRotation(Euler(s.mask == 7 ? Vec3(v) : Masked(t->localEulerAngles(), v, s.mask)));
            break;
        default: break;
    }
}

// Fixes the start value and the change when the tween first runs past its delay, not at creation,
// so it starts from wherever the target is by then. Rewind leaves captured set, so a restart or a
// sequence's next loop reuses the same values.
void TweenSystem::Capture(Slot& s) {
    s.captured = true;
    if (!s.fixedFrom) s.from = Read(s);
    Vec4 to = s.to;
    for (int i = 0; i < 4; ++i) {
        if (!(s.mask & (1 << i))) {
            to[i] = s.from[i];
            continue;
        }
        if (s.relative) to[i] = s.from[i] + s.to[i];
    }
    s.change = to - s.from;
    // An absolute turn from 350 to 10 has a change of -340, which becomes 20. Relative turns are
    // left alone, since an offset of 360 would shrink to 0 and not turn at all.
    if ((s.kind == Kind::Rotate || s.kind == Kind::LocalRotate) && !s.relative)
        for (int i = 0; i < 3; ++i) s.change[i] = ShortAngle(s.change[i]);
}

// Maps a loop number and a fraction to a value. Odd yoyo loops mirror the fraction, so 0.25 is
// eased as 0.75. Incremental loops shift the base: from 0 with a change of 10, loop 2 at half way
// under Linear writes 20 + 5 = 25.
void TweenSystem::Apply(Slot& s, int loop, double u) {
    if (s.loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
    float e = Evaluate(s.ease, static_cast<float>(u));
    Vec4 base = s.from;
    if (s.loopType == LoopType::Incremental) base += s.change * static_cast<float>(loop);
    Write(s, base + s.change * e);
}

// A sequence is alive only while the targets of all children it still drives are. Children already
// killed, or whose slot was reused, are passed over, so killing one child by itself does not end
// the sequence.
bool TweenSystem::TargetsAlive(const Slot& s) const {
    auto alive = [](const Ref<Object>& r, bool isComponent) {
        Object* o = r.get();
        if (!o || o->IsPendingDestroy()) return false;
        return !isComponent || !static_cast<Component*>(o)->gameObject()->IsPendingDestroy();
    };
    if (s.hasTarget && !alive(s.target, s.targetIsComponent)) return false;
    if (s.hasLink) {
        GameObject* l = s.link.get();
        if (!l || l->IsPendingDestroy()) return false;
    }
    if (s.kind == Kind::Sequence) {
        for (const Item& it : s.items) {
            if (it.index == 0) continue;
            const Slot& c = slots_[it.index];
            if (c.gen != it.gen || !c.live || c.killed) continue;
            if (!TargetsAlive(c)) return false;
        }
    }
    return true;
}

// ---- Time line --------------------------------------------------------------------------------

double TweenSystem::TotalDuration(const Slot& s) const {
    double d = s.kind == Kind::Sequence ? s.seqDuration : s.duration;
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: a 0.5 s delay and 3 loops of 2 s give 6.5.
    return s.delay + d * s.loops;
}

bool TweenSystem::Goto(uint32_t idx, double pos) {
    return slots_[idx].kind == Kind::Sequence ? GotoSequence(idx, pos) : GotoLeaf(idx, pos);
}

// Fires the completion of a tween that has just reached its end; false if a callback killed it.
bool TweenSystem::Finish(uint32_t idx) {
    Slot& s = slots_[idx];
    s.complete = true;
    s.playing = false;
    uint32_t gen = s.gen, play = s.playId;
    if (s.onComplete) {
        auto fn = s.onComplete;
        fn();
    }
    Slot& after = slots_[idx];
    if (after.gen != gen || after.killed) return false;
    // A changed playId means the callback restarted the tween, which must then live on. A child
    // stays as well, because its sequence may rewind and play it again.
    if (after.autoKill && after.playId == play && !after.inSequence) MarkKilled(idx);
    return true;
}

bool TweenSystem::GotoLeaf(uint32_t idx, double pos) {
    Slot* s = &slots_[idx];
    const uint32_t gen = s->gen, play = s->playId;
    s->pos = pos;
    if (pos + kEps < s->delay) return true;
    if (!s->captured) Capture(*s);
    const double t = pos - s->delay, d = s->duration;
    const bool finite = s->loops >= 0;
    const int loops = finite ? s->loops : 0;
    int k;
    double u;
    bool ended = false;
    // At the end the last loop is shown at fraction 1, so a yoyo of 2 loops (k = 1) finishes on
    // its start value. A loop count of 0 also lands here as soon as the delay is over and is
    // treated as one loop.
    if (finite && (d <= 0 || t + kEps >= d * loops)) {
        k = std::max(loops, 1) - 1;
        u = 1;
        ended = true;
    } else if (d <= 0) {
        k = s->loopsDone + 1;  // endless and instant: one loop per step
        u = 1;
    } else {
        // With d = 0.5 and t = 1.2, k is 2 and u is 0.4. When kEps lifts t into the next loop, t -
        // k * d is slightly negative, hence the clamp.
        k = static_cast<int>(std::floor((t + kEps) / d));
        u = std::clamp((t - k * d) / d, 0.0, 1.0);
    }
    Apply(*s, k, u);
    // One step callback per loop boundary passed; a callback that kills or restarts the tween ends this.
    const int done = ended ? std::max(loops, 1) : k;
    while (s->loopsDone < done) {
        ++s->loopsDone;
        if (s->onStepComplete) {
            auto fn = s->onStepComplete;
            fn();
            s = &slots_[idx];
            if (s->gen != gen || s->killed || s->playId != play) return !s->killed;
        }
    }
    if (ended && !s->complete) return Finish(idx);
    return true;
}

void TweenSystem::Rewind(uint32_t idx) {
    Slot& s = slots_[idx];
    if (s.kind == Kind::Sequence) {
        // Children are rewound last to first, so when several drive the same property the one
        // added first writes its start value last. After moves from 0 to 10 and 10 to 20, the
        // target gets 10, then 0.
        for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
            it->fired = false;
            if (it->index == 0) continue;
            Slot& c = slots_[it->index];
            if (c.gen != it->gen || !c.live || c.killed) continue;
            Rewind(it->index);
        }
    } else if (s.captured && TargetsAlive(s)) {
        Apply(s, 0, 0);
    }
    s.pos = 0;
    s.loopsDone = 0;
    s.complete = false;
}

// Completes each loop passed since the last step, rewinding the children in between, then drives
// them into the current loop. Children go through Goto with their own local time, so their delays,
// loops and callbacks still apply.
bool TweenSystem::GotoSequence(uint32_t idx, double pos) {
    Slot* s = &slots_[idx];
    const uint32_t gen = s->gen, play = s->playId;
    s->pos = pos;
    if (pos + kEps < s->delay) return true;
    const double t = pos - s->delay, d = s->seqDuration;
    const bool finite = s->loops >= 0;
    const int loops = finite ? std::max(s->loops, 1) : 0;
    bool ended = finite && (d <= 0 || t + kEps >= d * loops);
    int k = ended ? loops - 1 : (d <= 0 ? s->loopsDone + 1 : static_cast<int>(std::floor((t + kEps) / d)));
    // Finish the loops passed since the last step, then play into the current one.
    auto drive = [&](double local) -> bool {
        Slot& q = slots_[idx];
        for (size_t i = 0; i < q.items.size(); ++i) {
            Item it = slots_[idx].items[i];  // copy: a callback may append to this sequence
            if (local + kEps < it.at) continue;
            if (it.index == 0) {
                if (it.fired) continue;
                // Marked before the call, so a callback that completes this same sequence is not
                // fired a second time by the nested pass.
                slots_[idx].items[i].fired = true;
                if (it.callback) it.callback();
            } else {
                Slot& c = slots_[it.index];
                if (c.gen != it.gen || !c.live || c.killed) continue;
                // A child is not driven past its own end: at = 1, a total of 0.5 and local = 2
                // give 0.5, not 1.
                double cp = std::min(local - it.at, TotalDuration(c));
                // A finished child is not written again, which would overwrite a later child on
                // the same property. It is driven again only when its time runs backwards, as in a
                // yoyo loop.
                if (c.complete && cp >= c.pos) continue;
                Goto(it.index, cp);
            }
            Slot& now = slots_[idx];
            if (now.gen != gen || now.killed || now.playId != play) return false;
        }
        return true;
    };
    while (s->loopsDone < k) {
        if (!drive(d)) return !slots_[idx].killed;
        s = &slots_[idx];
        ++s->loopsDone;
        if (s->onStepComplete) {
            auto fn = s->onStepComplete;
            fn();
            s = &slots_[idx];
            if (s->gen != gen || s->killed || s->playId != play) return !s->killed;
        }
        // Rewind zeroes loopsDone and pos; without putting the count back, this loop would never
        // reach k.
        int keep = s->loopsDone;
        Rewind(idx);
        s = &slots_[idx];
        s->loopsDone = keep;
        s->pos = pos;
    }
    double local = ended ? d : std::clamp(t - k * d, 0.0, d);
    // With d = 2 and t = 2.5, loop 1 is 0.5 s in and is driven at 1.5.
    if (s->loopType == LoopType::Yoyo && (k & 1)) local = d - local;
    if (!drive(local)) return !slots_[idx].killed;
    s = &slots_[idx];
    if (ended && !s->complete) {
        ++s->loopsDone;
        if (s->onStepComplete) {
            auto fn = s->onStepComplete;
            fn();
            s = &slots_[idx];
            if (s->gen != gen || s->killed || s->playId != play) return !s->killed;
        }
        return Finish(idx);
    }
    return true;
}

// ---- Control ----------------------------------------------------------------------------------

void TweenSystem::Play(Tween t) {
    if (Slot* s = Find(t); s && !s->complete) s->playing = true;
}

void TweenSystem::Restart(Tween t, bool includeDelay) {
    Slot* s = Find(t);
    if (!s || s->inSequence) return;
    Rewind(t.index());
    s = &slots_[t.index()];
    s->pos = includeDelay ? 0 : s->delay;
    s->playing = true;
    s->holdFrame = Time::frameCount();
    // Tells code that is waiting on a callback that a new run has begun: Finish then skips its
    // auto-kill, and the Goto functions stop advancing the old run.
    ++s->playId;
}

void TweenSystem::Complete(Tween t) {
    Slot* s = Find(t);
    if (!s || s->complete || s->loops < 0 || s->inSequence) return;
    if (!TargetsAlive(*s)) {
        MarkKilled(t.index());
        return;
    }
    Goto(t.index(), TotalDuration(*s));
}

void TweenSystem::Kill(Tween t, bool complete) {
    Slot* s = Find(t);
    if (!s) return;
    if (complete && !s->complete && s->loops >= 0 && TargetsAlive(*s)) {
        s->autoKill = false;  // killed below whatever the callback did
        Goto(t.index(), TotalDuration(*s));
        s = &slots_[t.index()];
        // The callback may have led to the slot being freed and perhaps reused; a kill would then
        // hit another tween.
        if (s->gen != t.generation()) return;
    }
    MarkKilled(t.index());
}

void TweenSystem::MarkKilled(uint32_t idx) {
    Slot& s = slots_[idx];
    if (!s.live || s.killed) return;
    s.killed = true;
    s.playing = false;
    killed_.push_back(idx);
    for (const Item& it : s.items)
        if (it.index && slots_[it.index].gen == it.gen) MarkKilled(it.index);
}

void TweenSystem::AddToSequence(Tween seq, Tween child, double at, bool append) {
    Slot* q = Find(seq);
    Slot* c = Find(child);
    if (!q || !c || q->kind != Kind::Sequence || seq == child || c->inSequence) return;
    if (c->loops < 0) {
        QV_LOG_WARN("an endless tween cannot be part of a sequence; it plays once there");
        c->loops = 1;
    }
    c->inSequence = true;
    c->parent = seq.index();
    c->playing = false;
    if (append) at = q->seqDuration;
    q->lastAt = at;
    q->items.push_back({child.index(), child.generation(), at, {}, false});
    // The length is taken from the child's delay, duration and loops as they are now; changing
    // them later does not adjust it. A 2 s child at 0.5 stretches a 1 s sequence to 2.5.
    q->seqDuration = std::max(q->seqDuration, at + TotalDuration(*c));
}

void TweenSystem::AddCallback(Tween seq, std::function<void()> fn, double at, bool append) {
    Slot* q = Find(seq);
    if (!q || q->kind != Kind::Sequence) return;
    if (append) at = q->seqDuration;
    q->items.push_back({0, 0, at, std::move(fn), false});
    q->seqDuration = std::max(q->seqDuration, at);
}

void TweenSystem::AppendInterval(Tween seq, double seconds) {
    Slot* q = Find(seq);
    if (!q || q->kind != Kind::Sequence) return;
    q->lastAt = q->seqDuration;
    q->seqDuration += std::max(0.0, seconds);
}

int TweenSystem::KillTarget(Object* target, bool complete) {
    if (!target) return 0;
    auto* go = dynamic_cast<GameObject*>(target);
    int n = 0;
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.killed || !s.hasTarget) continue;
        Object* o = s.target.get();
        bool match = o == target || (go && s.targetIsComponent && o &&
                                     static_cast<Component*>(o)->gameObject() == go);
        if (!match) continue;
        ++n;
        Kill(Handle(i), complete);
    }
    return n;
}

void TweenSystem::KillAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].live) MarkKilled(i);
}

void TweenSystem::KillOrphans() {
    if (!ownersGone_) return;
    ownersGone_ = false;
    // Top-level tweens only: a sequence's tweens die with it (and it with any of their targets).
    for (const auto* list : {&active_, &pending_})
        for (uint32_t idx : *list) {
            const Slot& s = slots_[idx];
            if (s.live && !s.killed && !s.inSequence && !TargetsAlive(s)) MarkKilled(idx);
        }
}

int TweenSystem::ActiveCount() {
    KillOrphans();
    int n = 0;
    for (const Slot& s : slots_) n += s.live && !s.killed;
    return n;
}

// ---- Frame ------------------------------------------------------------------------------------

void TweenSystem::Step() {
    // The loop below tests the targets of every top-level tween that plays. One that waits (paused,
    // or complete and kept) can only have lost its target when objects were freed since the last step.
    const bool gone = ownersGone_;
    // Cleared before the loop, so an object destroyed by a callback during it sets the flag again
    // for the next look.
    ownersGone_ = false;
    Sweep();
    stepping_ = true;
    const uint64_t frame = Time::frameCount();
    const double dtGame = Time::deltaTime(), dtReal = Time::unscaledDeltaTime();
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t idx = active_[i];
        Slot& s = slots_[idx];
        if (!s.live || s.killed || s.inSequence) continue;
        const bool waits = !s.playing || s.complete;
        if ((!waits || gone) && !TargetsAlive(s)) {
            MarkKilled(idx);  // silently: the target is gone or going, whether it plays or waits
            continue;
        }
        if (waits) continue;
        if (s.holdFrame == frame) continue;
        Goto(idx, s.pos + (s.update == UpdateType::Unscaled ? dtReal : dtGame));
    }
    stepping_ = false;
    Sweep();
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void TweenSystem::Sweep() {
    if (killed_.empty()) return;
    std::vector<uint32_t> list;
    // Freeing a slot destroys its callbacks and what they captured; if that kills another tween,
    // the entry goes into the emptied killed_ and waits for the next sweep.
    list.swap(killed_);
    for (uint32_t idx : list) Free(idx);
    auto dead = [this](uint32_t i) { return !slots_[i].live || slots_[i].inSequence; };
    // Must follow the frees in the same call: Allocate could hand a freed index out again, and the
    // old entry would make Step advance that tween twice.
    active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
}

void TweenSystem::Free(uint32_t idx) {
    Slot& s = slots_[idx];
    if (!s.live) return;
    uint32_t gen = s.gen + 1;
    s = Slot{};
    // 0 is skipped on wrap-around because it is the generation of a default handle.
    s.gen = gen == 0 ? 1 : gen;
    free_.push_back(idx);
}

void TweenSystem::Reset() {
    // Slots stay, with new generations, so handles from before the reset read as gone.
    free_.clear();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        // Free returns early on a slot that is not live, so each is set live first; then even
        // unused slots get a new generation and enter the emptied free_ exactly once.
        slots_[i].live = true;
        Free(i);
    }
    active_.clear();
    pending_.clear();
    killed_.clear();
    stepping_ = false;
    ownersGone_ = false;
}

}  // namespace qv
