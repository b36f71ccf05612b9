#pragma once
// Work handed to the frame loop from other threads: advertising SDK callbacks, finished requests, any
// outside callback that must touch the game. Posted from any thread, run on the main thread at one fixed
// point of Engine::Step (right after input), in the order posted.
#include <cstddef>
#include <functional>

namespace qv {

class MainThread {
public:
    /// Queues fn for the next drain. Safe from any thread, also from a function being drained.
    static void Post(std::function<void()> fn);
    /// Runs everything posted before the call; work posted meanwhile waits for the next frame, so a
    /// callback that posts itself cannot hold the frame. Main thread only.
    static void Drain();
    /// Drops everything queued (engine reset): the closures never run.
    static void Clear();
    /// Work waiting for the next drain.
    static size_t pending();
    /// True on the thread that runs the frame loop.
    static bool IsMainThread();
    /// Makes the calling thread the main thread (the engine does this when it is created).
    static void Adopt();
};

}  // namespace qv
