/*
 * Runs coroutines and delayed calls for components, once per frame through Step. A routine lives
 * in a slot of slots_, and its handle pairs the slot's index with a generation that changes when
 * the slot is freed, so old handles stop matching. Step first resumes the routines whose wait is
 * over, then makes the calls that are due. User code may start, stop or cancel things in the
 * middle of this: new entries wait in pending_ or pendingCalls_ until the loops are done, and
 * removal is only marked where an entry may still be in use.
 */
#include "platform/time/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace qv {

namespace {
// Time values compared with this slack: a wait of 0.05 s at 60 fps ends on the third frame even though
// three float steps of 1/60 do not add up to exactly 0.05.
constexpr double kEps = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    QV_LOG_ERROR("a routine threw an exception; stopping");
    // Ends the whole process, so no exception from a routine body ever passes through Resume into
    // the scheduler.
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is owned here and would leak if merely overwritten.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// A routine that was not handed over by Release is destroyed here, without its body having run if
// it was never started.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// The start time is taken when the wait is created, so each co_await measures from its own moment,
// not from the start of the routine.
detail::WaitAwaiter WaitForSeconds(double s) {
    return {RoutineWait{RoutineWait::Kind::GameSeconds, Time::timeAsDouble(), s, {}}};
}
detail::WaitAwaiter WaitForSecondsRealtime(double s) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, Time::unscaledTimeAsDouble(), s, {}}};
}
detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> cond) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(cond)}};
}

Scheduler& Scheduler::Get() {
    static Scheduler* s = [] {
        auto* p = new Scheduler();
        Engine::Get().RegisterSystem(Phase::Routines, p);
        return p;
    }();
    return *s;
}

// Release moves ownership of the frame here, so each path has to destroy it or store it in a slot.
// Without an owner the body does not run at all, and the empty handle is returned.
RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    if (!owner) {
        frame.destroy();
        return {};
    }
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[idx];
    s.frame = frame;
    s.owner = owner;
    s.ownerRaw = owner;
    s.live = true;
    s.killed = false;
    // Copied before the first step, which may finish the routine and raise the slot's generation.
    // The caller then gets a handle that already counts as stopped.
    RoutineHandle h{idx, s.gen};
    Resume(idx);  // the first step runs at once
    // The slot is looked up again because the first step may have grown slots_, and the generation
    // is compared because the slot may have been freed and taken by another routine. During Step
    // the index goes to pending_, so the second step comes in the next frame at the earliest.
    if (slots_[idx].live && slots_[idx].gen == h.gen) (stepping_ ? pending_ : active_).push_back(idx);
    return h;
}

// While running is set, Free only marks the slot, since a coroutine can't be destroyed in the
// middle of its own step. The check at the end carries out such a stop, or frees a routine that
// reached its end.
void Scheduler::Resume(uint32_t idx) {
    slots_[idx].running = true;
    Routine::Handle f = slots_[idx].frame;
    f.resume();
    Slot& s = slots_[idx];  // slots_ may have grown
    s.running = false;
    if (s.killed || f.done()) Free(idx);
}

void Scheduler::Free(uint32_t idx) {
    Slot& s = slots_[idx];
    if (!s.live) return;
    if (s.running) {
        s.killed = true;  // freed when its step returns
        return;
    }
    // The slot is emptied and given back before the frame is destroyed: destructors of the
    // routine's locals may call the scheduler again, and slots_ may grow, so only the local copy
    // is used by then.
    Routine::Handle f = s.frame;
    s.frame = {};
    s.live = false;
    s.killed = false;
    s.owner.reset();
    s.ownerRaw = nullptr;
    // Generation 0 is skipped when the counter wraps around.
    if (++s.gen == 0) s.gen = 1;
    free_.push_back(idx);
    if (f) f.destroy();
}

bool Scheduler::Ready(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return Time::timeAsDouble() - w.start + kEps >= w.seconds;
        case RoutineWait::Kind::RealSeconds: return Time::unscaledTimeAsDouble() - w.start + kEps >= w.seconds;
        // An empty condition counts as met, so the routine goes on at its next step.
        case RoutineWait::Kind::Until: return !w.until || w.until();
    }
    return true;
}

void Scheduler::Step() {
    stepping_ = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t idx = active_[i];
        Slot& s = slots_[idx];
        if (!s.live) continue;
        Component* owner = s.owner.get();
        if (!owner || owner->IsPendingDestroy() || owner->gameObject()->IsPendingDestroy()) {
            Free(idx);
            continue;
        }
        // Only stepping pauses, not the clock: if the owner is inactive for 5 s during a 3 s wait,
        // the routine resumes on the first step after reactivation.
        if (!owner->gameObject()->activeInHierarchy()) continue;  // paused while inactive
        if (!Ready(s.frame.promise().wait)) continue;
        Resume(idx);
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(), [this](uint32_t i) { return !slots_[i].live; }),
                  active_.end());
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();

    // Delayed calls.
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        // Cancelled calls stay in the list until the loop is over, so the indices remain valid
        // when a callback cancels others.
        if (c.killed) continue;
        Component* owner = c.owner.get();
        // An owner destroyed earlier in this frame is gone already, though it is freed only at the sweep.
        if (!owner || owner->IsPendingDestroy() || owner->gameObject()->IsPendingDestroy()) {
            c.killed = true;
            continue;
        }
        if (!owner->gameObject()->activeInHierarchy()) continue;
        if (now - c.start + kEps < c.delay) continue;
        if (c.rate >= 0) {
            // The next interval counts from this frame, not from the time the call was due. With a
            // rate of 0.5, a call due at 1.00 but made at 1.02 comes next at 1.52, and a long
            // frame makes one call rather than several to catch up.
            c.start = now;
            c.delay = c.rate;
        } else {
            // Marked before the call, so inside its own callback a one-time call no longer counts
            // as pending.
            c.killed = true;
        }
        auto fn = c.fn;  // the call may add calls (and move calls_)
        fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.killed; }), calls_.end());
    for (auto& c : pendingCalls_) calls_.push_back(std::move(c));
    pendingCalls_.clear();
    stepping_ = false;
}

void Scheduler::Stop(RoutineHandle h) {
    // Index 0 stands for no routine, so a default handle is ignored.
    if (h.index == 0 || h.index >= slots_.size()) return;
    if (slots_[h.index].gen != h.gen || !slots_[h.index].live) return;
    Free(h.index);
}

void Scheduler::StopAll(const Component* owner) {
    // Compares the raw pointer, which serves as an identity here and is not dereferenced. A
    // routine that stops its own owner's routines is only marked and ends when its step returns.
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].ownerRaw == owner) Free(i);
}

bool Scheduler::Running(RoutineHandle h) const {
    return h.index != 0 && h.index < slots_.size() && slots_[h.index].gen == h.gen && slots_[h.index].live &&
           !slots_[h.index].killed;
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    // Routines marked during their own step no longer count, in agreement with Running.
    for (auto& s : slots_) n += s.live && !s.killed;
    return n;
}

void Scheduler::AddCall(Component* owner, std::string name, double delay, double rate, std::function<void()> fn) {
    if (!owner || !fn) return;
    // A negative rate means a single call; 0 or more means repeating.
    Call c{Ref<Component>(owner), owner, std::move(name), Time::timeAsDouble(), delay, rate, std::move(fn), false};
    (stepping_ ? pendingCalls_ : calls_).push_back(std::move(c));
}

// A null name cancels all calls of the owner. The pending list is searched as well, so a call
// added and cancelled within one Step is not made.
void Scheduler::Cancel(const Component* owner, const std::string* name) {
    auto kill = [&](std::vector<Call>& v) {
        for (auto& c : v)
            if (c.ownerRaw == owner && (!name || c.name == *name)) c.killed = true;
    };
    kill(calls_);
    kill(pendingCalls_);
}

bool Scheduler::Invoking(const Component* owner, const std::string& name) const {
    auto has = [&](const std::vector<Call>& v) {
        return std::any_of(v.begin(), v.end(),
                           [&](const Call& c) { return !c.killed && c.ownerRaw == owner && c.name == name; });
    };
    return has(calls_) || has(pendingCalls_);
}

void Scheduler::OnObjectDestroyed(GameObject* obj) {
    for (auto& c : obj->components()) OnComponentDestroyed(c.get());
}

void Scheduler::OnComponentDestroyed(Component* c) {
    StopAll(c);
    Cancel(c, nullptr);
}

void Scheduler::Reset() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].live) {
            // With running cleared, Free releases the slot at once instead of marking it. The
            // slots themselves stay, with raised generations, so handles from before the reset
            // remain stale.
            slots_[i].running = false;
            Free(i);
        }
    active_.clear();
    pending_.clear();
    calls_.clear();
    pendingCalls_.clear();
    stepping_ = false;
}

// ---- Free functions ----------------------------------------------------------------------------

RoutineHandle StartCoroutine(Component* owner, Routine routine) { return Scheduler::Get().Start(owner, std::move(routine)); }
void StopCoroutine(RoutineHandle h) { Scheduler::Get().Stop(h); }
void StopAllCoroutines(Component* owner) { Scheduler::Get().StopAll(owner); }
bool IsRunning(RoutineHandle h) { return Scheduler::Get().Running(h); }
size_t RunningRoutineCount() { return Scheduler::Get().RoutineCount(); }

void Invoke(Component* owner, std::string name, double delay, std::function<void()> fn) {
    Scheduler::Get().AddCall(owner, std::move(name), delay, -1, std::move(fn));
}
void InvokeRepeating(Component* owner, std::string name, double delay, double rate, std::function<void()> fn) {
    // Raised to 0 because a negative rate would turn this into a single call; 0 repeats on every
    // Step while the owner is active.
    Scheduler::Get().AddCall(owner, std::move(name), delay, rate < 0 ? 0 : rate, std::move(fn));
}
void CancelInvoke(Component* owner, const std::string& name) { Scheduler::Get().Cancel(owner, &name); }
void CancelInvoke(Component* owner) { Scheduler::Get().Cancel(owner, nullptr); }
bool IsInvoking(Component* owner, const std::string& name) { return Scheduler::Get().Invoking(owner, name); }

}  // namespace qv
