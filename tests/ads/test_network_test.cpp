/*
 * Checks that events the test network delivers from its own threads arrive by due time, and in
 * sending order when they are due together, on the wall clock and on the driven one. Arrivals
 * collects them under a lock, because they come in on other threads.
 */
#include "platform/ads/test_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {
namespace {

// What the network delivered, in the order it arrived, and on which thread.
struct Arrivals {
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> order;
    std::vector<std::thread::id> threads;

    std::function<void()> Event(int n) {
        return [this, n] {
            {
                std::lock_guard lock(m);
                order.push_back(n);
                threads.push_back(std::this_thread::get_id());
            }
            // Called after the inner block has released the mutex, so the woken waiter can take it
            // at once.
            cv.notify_all();
        };
    }
    std::vector<int> Order() {
        std::lock_guard lock(m);
        return order;
    }
};

TEST(TestNetworkTest, OffThreadEventsArriveByTimeThenInTheOrderSentOnEitherClock) {
    for (TestNetworkClock clock : {TestNetworkClock::Wall, TestNetworkClock::Driven}) {
        SCOPED_TRACE(clock == TestNetworkClock::Wall ? "wall clock" : "driven clock");
        TestNetworkBehaviour b;
        b.threads = true;
        auto net = TestNetwork::Create(b, clock);
        Arrivals got;
        // The later burst is sent first; many events at one time are where threads would overtake.
        std::vector<int> expected = {1, 2};
        for (int n = 3; n < 40; ++n) {
            net->Deliver(0.03, got.Event(n));
            expected.push_back(n);
        }
        net->Deliver(0.01, got.Event(1));
        net->Deliver(0.01, got.Event(2));
        if (clock == TestNetworkClock::Driven) {
            net->Advance(0.005);
            EXPECT_TRUE(got.Order().empty()) << "nothing comes before its time";
            // Together with the step before, this reaches 0.01 seconds, when events 1 and 2 are
            // due; the last step of 0.02 brings the rest at 0.03.
            net->Advance(0.005);
            EXPECT_EQ(got.Order(), (std::vector<int>{1, 2})) << "Advance returns once what came due is in";
            net->Advance(0.02);
        } else {
            std::unique_lock lock(got.m);
            // The predicate reads the list directly because the wait already holds the mutex;
            // calling Order() here would lock it a second time.
            ASSERT_TRUE(got.cv.wait_for(lock, std::chrono::seconds(10), [&] { return got.order.size() == expected.size(); }));
        }
        EXPECT_EQ(got.Order(), expected);
        for (std::thread::id t : got.threads) EXPECT_NE(t, std::this_thread::get_id());
    }
}

}  // namespace
}  // namespace qv
