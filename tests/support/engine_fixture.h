#pragma once
// A clean engine for each test, and frame stepping helpers.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace qv::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
    }
};

}  // namespace qv::test
