#pragma once
// Whole battles played headless on an in-memory store, with the log quiet; the engine is cleared after.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace qv::test {

class BattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        Store::OpenInMemory();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Store::Close();
        SetLogQuiet(false);
    }
};

}  // namespace qv::test
