#pragma once
#include "engine/data/AssetDatabase.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {

// A clean engine reading the test assets under tests/data/assets.
class DataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetDatabase::SetRoot(FixtureRoot("assets"));
        DataTestHealth::ResetCounts();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
    }
};

}  // namespace bw::test
