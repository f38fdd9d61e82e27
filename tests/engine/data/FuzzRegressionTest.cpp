/*
 * Feeds each stored input file through the fuzz check for its folder, so that an input which
 * passes keeps passing. Files are read as raw bytes, and a failure prints the path of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzChecks.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

std::vector<std::filesystem::path> Inputs(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(FixtureRoot("fuzz-regressions/") + folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FuzzRegressionTest : public DataTest {};

// Inputs that once broke a fuzz target (or guard an edge found elsewhere) stay fixed.
TEST_F(FuzzRegressionTest, RecordInputsRoundTrip) {
    auto files = Inputs("record");
    // An empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) EXPECT_TRUE(fuzz::CheckRecordText(ReadAll(file))) << file;
}

TEST_F(FuzzRegressionTest, DesignerInputsRoundTripAndBuild) {
    // With a root that does not exist, asset names inside the inputs cannot reach the real fixture
    // files.
    AssetDatabase::SetRoot("/nonexistent-bw-fuzz-root");
    auto files = Inputs("designer");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) EXPECT_TRUE(fuzz::CheckDesignerText(ReadAll(file))) << file;
    // Checking designer text must leave no DataTestHealth woken.
    EXPECT_EQ(DataTestHealth::awakes, 0);
}

}  // namespace
}  // namespace bw::test
