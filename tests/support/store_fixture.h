#pragma once
// A clean engine on an empty in-memory store for each test.
#include "platform/store/store.h"
#include "support/engine_fixture.h"

namespace qv::test {

class StoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Store::OpenInMemory();
        Store::DeleteAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Store::Close();
    }
};

}  // namespace qv::test
