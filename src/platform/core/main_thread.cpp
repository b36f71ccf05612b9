#include "platform/core/main_thread.h"

#include <atomic>
#include <cassert>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::atomic<std::thread::id> owner{std::this_thread::get_id()};
};

Queue& Q() {
    // Never destroyed: a worker thread that posts while the process exits must not meet a dead mutex.
    static Queue* q = new Queue;
    return *q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(fn));
}

void MainThread::Drain() {
    assert(IsMainThread());
    Queue& q = Q();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.items.empty()) return;
        batch.swap(q.items);
    }
    for (auto& fn : batch) fn();
}

void MainThread::Clear() {
    Queue& q = Q();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
    }
    // Closures are destroyed outside the lock: their captures may post or log.
}

size_t MainThread::pending() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

bool MainThread::IsMainThread() { return Q().owner.load() == std::this_thread::get_id(); }

void MainThread::Adopt() { Q().owner.store(std::this_thread::get_id()); }

}  // namespace qv
