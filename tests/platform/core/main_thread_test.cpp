/*
 * Posts callbacks to MainThread, from a worker and from the test itself, and checks that the frame
 * loop runs them in post order ahead of Start and Update. A callback posted during the drain waits
 * one frame, and an engine reset empties the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/main_thread.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

std::vector<std::string> g_log;

struct Probe : Component {
    void Start() override { g_log.push_back("Start"); }
    void Update() override { g_log.push_back("Update"); }
};

class MainThreadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(MainThreadTest, WorkFromOtherThreadsRunsOnTheFrameLoopBeforeTheComponentsInPostOrder) {
    std::thread::id ranOn;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::IsMainThread());
        for (int i = 0; i < 3; ++i)
            MainThread::Post([&, i] {
                ranOn = std::this_thread::get_id();
                g_log.push_back("posted " + std::to_string(i));
            });
    });
    // Joining first means the worker has finished posting before g_log is read and the frame runs.
    worker.join();
    EXPECT_TRUE(g_log.empty()) << "nothing runs on the posting thread";
    GameObject::Create("probe")->AddComponent<Probe>();
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"posted 0", "posted 1", "posted 2", "Start", "Update"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    // A callback that posts itself again cannot hold the frame.
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(2);
    EXPECT_EQ(runs, 3);
    // Each run leaves one more callback queued, and it refers to the locals runs and again.
    // Clearing keeps it from outliving them.
    MainThread::Clear();
}

TEST_F(MainThreadTest, AResetDropsWhatIsQueued) {
    bool ran = false;
    MainThread::Post([&] { ran = true; });
    Engine::Get().Reset();
    Frames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThread::pending(), 0u);
}

}  // namespace
}  // namespace qv
