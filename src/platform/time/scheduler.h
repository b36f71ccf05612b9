#pragma once
// The routine phase of the frame: resumes routines and fires delayed calls whose time has come.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/time/routine.h"

namespace qv {

class Scheduler final : public System {
public:
    static Scheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool Running(RoutineHandle h) const;
    size_t RoutineCount() const;

    void AddCall(Component* owner, std::string name, double delay, double rate, std::function<void()> fn);
    void Cancel(const Component* owner, const std::string* name);
    bool Invoking(const Component* owner, const std::string& name) const;

    void Step() override;
    void Reset() override;
    void OnObjectDestroyed(GameObject* obj) override;
    void OnComponentDestroyed(Component* c) override;

private:
    Scheduler() = default;
    struct Slot {
        Routine::Handle frame;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;  // identity only, for kills at the destroy sweep
        uint32_t gen = 1;
        bool live = false;
        bool running = false;
        bool killed = false;
    };
    struct Call {
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        std::string name;
        double start = 0, delay = 0, rate = -1;
        std::function<void()> fn;
        bool killed = false;
    };
    bool Ready(const RoutineWait& w) const;
    void Free(uint32_t index);
    void Resume(uint32_t index);

    std::vector<Slot> slots_{1};
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;   // slot indexes in start order
    std::vector<uint32_t> pending_;  // started during a step
    std::vector<Call> calls_;
    std::vector<Call> pendingCalls_;
    bool stepping_ = false;
};

}  // namespace qv
