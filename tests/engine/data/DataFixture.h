#pragma once
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataCheck.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {

// A clean engine reading the test assets under tests/data/assets.
class DataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetDatabase::SetRoot(FixtureRoot("assets"));
        AssetDatabase::Clear();
        DataTestHealth::ResetCounts();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
    }
};

// Runs the data check on a fixture root: it reports exactly the expected lines (each found in its
// report), and nothing about the files named clean.
inline void ExpectDataCheckReport(const char* fixture, std::initializer_list<const char*> expected,
                                  std::initializer_list<const char*> clean) {
    std::ostringstream out;
    const int errors = RunDataCheck(FixtureRoot(fixture), out);
    const std::string report = out.str();
    for (const char* line : expected)
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_EQ(errors, static_cast<int>(expected.size())) << report;
    for (const char* file : clean) EXPECT_EQ(report.find(file), std::string::npos) << file << "\n" << report;
}

}  // namespace bw::test
