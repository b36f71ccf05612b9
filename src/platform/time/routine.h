#pragma once
// Timed routines as C++20 coroutines, owned by a component and stepped once per frame.
//
//   Routine ClickManager::Generate(...) { ...; co_await WaitForSeconds(timer); ... }
//   StartCoroutine(this, Generate(...));
#include <coroutine>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace qv {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until } kind = Kind::NextFrame;
    double start = 0;
    double seconds = 0;
    std::function<bool()> until;
};

/// The return type of a routine body. Created suspended; StartCoroutine runs its first step at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    /// Gives up ownership of the frame (to the scheduler).
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Ends on the first frame at which `seconds` of game time have passed since the wait began.
detail::WaitAwaiter WaitForSeconds(double seconds);
/// The same in real time: runs on while the time scale is 0.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
/// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes on the first frame (from the next one on) at which cond() is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> cond);

/// Generation handle of a running routine; stale handles are harmless.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t gen = 0;
    bool operator==(const RoutineHandle&) const = default;
};

/// Starts a routine owned by `owner`: its first step runs now, later steps in the routine phase.
/// It pauses while the owner's object is inactive and dies with the owner.
RoutineHandle StartCoroutine(Component* owner, Routine routine);
void StopCoroutine(RoutineHandle h);
void StopAllCoroutines(Component* owner);
bool IsRunning(RoutineHandle h);
/// Routines alive now (for tests and benchmarks).
size_t RunningRoutineCount();

}  // namespace qv
