#pragma once
// The navigation point of the frame: moves every enabled agent, in the order they were enabled.
#include <vector>

#include "platform/core/engine.h"

namespace qv {

class NavMeshAgent;

class NavSystem final : public System {
public:
    /// Registered at Phase::Navigation on first use.
    static NavSystem& Get();

    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    size_t agentCount() const;

    void Step() override;
    void Reset() override;

private:
    NavSystem() = default;
    std::vector<NavMeshAgent*> agents_;  // null where removed; compacted after the step
    bool holes_ = false;
};

}  // namespace qv
