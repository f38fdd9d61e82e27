/*
 * Runs the data check on a small assets folder written to disk for each test, and compares the
 * number of errors and the text of the report. The folder starts whole; a case then breaks one
 * reference or one file, so an error can be laid to that change. The order matters: MakeRoot wipes
 * everything, WriteScene adds the scene that refers to the files, a case may then overwrite a
 * file, and Check reads the result from disk.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/DataCheck.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// A small PCM WAV: what the sound tools write.
std::string Wav() {
    // Lowest byte first, as WAV needs it: 8000 is 0x1F40 and becomes 40 1F 00 00. The braces build
    // the string from single characters, so zero bytes are kept and do not end it.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 64 zero bytes are 32 silent samples of 16 bits.
    const std::string samples(64, '\0');
    // The first size counts all that follows it: 36 bytes of headers and 64 of samples make 100.
    // The byte rate must agree with the format: 8000 samples a second x 2 bytes x 1 channel =
    // 16000.
    return "RIFF" + u32(36 + samples.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(samples.size()) + samples;
}

// An assets root made by the test: one scene whose objects name a texture, a mesh, a sound event and a
// world's level scenes, each of which exists, so the check finds nothing until a case breaks one.
class DataReferences : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("bw_refs_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        MakeRoot();
    }
    void MakeRoot() {
        fs::remove_all(root_);
        // Only the signature is real. The "all present" case relies on the check accepting that
        // without decoding the picture.
        Write("textures/crate.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture");
        // Lies in the folder in every case but does no harm until a scene names it: files are
        // checked through the references to them.
        Write("textures/garbage.png", "GIF89a, not what the name says");
        Write("meshes/barrel.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        Write("audio/boom.wav", Wav());
        Write(
            "audio/events.json",
            R"({"buses": ["bus:/SFX"], "events": [{"path": "event:/SFX/Boom", "bus": "bus:/SFX", "files": ["boom.wav"]}]})");
        Write("scenes/Level1.json", R"({"objects": []})");
    }
    void TearDown() override {
        fs::remove_all(root_);
        EngineTest::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        // Binary mode keeps line-end bytes in the PNG signature and the WAV data as they are. The
        // stream is a temporary, so the file is closed and complete when this statement ends.
        std::ofstream(root_ / file, std::ios::binary) << text;
    }
    // The scene with the given texture, mesh, music event and level scene.
    void WriteScene(const std::string& texture, const std::string& mesh, const std::string& music,
                    const std::string& level) {
        // The four values are pasted between the raw pieces without escaping, so they must not
        // contain quotes or backslashes.
        Write("scenes/Yard.json", R"({"objects": [
            {"name": "Crate", "components": [
                {"type": "MeshFilter", "fields": {"mesh": ")" +
                                      mesh + R"("}},
                {"type": "MeshRenderer", "fields": {"material": {"texture": ")" +
                                      texture + R"("}}}]},
            {"name": "Music", "components": [
                {"type": "AudioManager", "fields": {"primaryMusicTrack": ")" +
                                      music + R"("}}]},
            {"name": "Loader", "components": [
                {"type": "SceneLoadManager", "fields": {"allGameWorlds": [
                    {"WorldName": "Sewer", "AllLevels": [{"AllScenes": [{"SceneName": ")" +
                                      level + R"("}]}]}]}}]}
        ]})");
    }
    std::string Check(int& errors) {
        std::ostringstream out;
        errors = RunDataCheck(root_.string(), out);
        return out.str();
    }
    fs::path root_;
};

TEST_F(DataReferences, EveryNamedFileMeshSoundAndSceneMustExist) {
    struct Case {
        const char* name;
        std::string texture, mesh, music, level;
        std::string expected;  // empty: no error
    };
    const std::string obj = "scenes/Yard.json: object ";
    // A mesh may be a built-in name or a file, and the errors differ: "Cubee" is an unknown mesh,
    // "meshes/gone.obj" a file that cannot be opened. Each expected text names the scene, the
    // object and the full field path, with list positions counted from zero.
    const Case cases[] = {
        {"all present", "textures/crate.png", "meshes/barrel.obj", "event:/SFX/Boom", "Level1", ""},
        {"built-in shape", "textures/crate.png", "Cube", "event:/SFX/Boom", "Level1", ""},
        {"deleted texture", "textures/gone.png", "Cube", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshRenderer.material.texture': missing texture 'textures/gone.png'"},
        {"garbage texture", "textures/garbage.png", "Cube", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshRenderer.material.texture': texture 'textures/garbage.png' is not a PNG"},
        {"texture outside the assets", "../outside.png", "Cube", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshRenderer.material.texture': asset path '../outside.png'"},
        {"unknown mesh name", "textures/crate.png", "Cubee", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshFilter.mesh': unknown mesh 'Cubee'"},
        {"deleted mesh file", "textures/crate.png", "meshes/gone.obj", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshFilter.mesh': mesh 'meshes/gone.obj': cannot open"},
        {"mesh outside the assets", "textures/crate.png", "../../../outside.obj", "event:/SFX/Boom", "Level1",
         obj + "'Crate': field 'MeshFilter.mesh': asset path '../../../outside.obj'"},
        {"unknown sound event", "textures/crate.png", "Cube", "event:/SFX/Bom", "Level1",
         obj + "'Music': field 'AudioManager.primaryMusicTrack': unknown sound event 'event:/SFX/Bom'"},
        {"misspelt level scene", "textures/crate.png", "Cube", "event:/SFX/Boom", "Levl1",
         obj + "'Loader': field 'SceneLoadManager.allGameWorlds[0].AllLevels[0].AllScenes[0].SceneName': no "
               "scene 'Levl1' (scenes/Levl1.json is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the same scene file each time. The other files stay untouched, so the folder
        // need not be rebuilt between cases.
        WriteScene(c.texture, c.mesh, c.music, c.level);
        int errors = 0;
        const std::string report = Check(errors);
        // Exactly one: a bad reference must not bring further errors with it, and the three good
        // ones must stay silent.
        EXPECT_EQ(errors, c.expected.empty() ? 0 : 1) << report;
        if (!c.expected.empty()) {
            EXPECT_NE(report.find(c.expected), std::string::npos) << report;
        }
    }
}

TEST_F(DataReferences, TheSoundBankAndItsFilesMustBeWhole) {
    struct Case {
        const char* name;
        std::string file, text;
        std::string expected;
    };
    // For the half-written bank just the file name is expected, so the wording of the parse error
    // is left open.
    const Case cases[] = {
        {"half-written bank", "audio/events.json", R"({"buses": [], "events": [{"path": "event:/SF)",
         "audio/events.json: "},
        {"garbage sound file", "audio/boom.wav", "not a wave at all",
         "audio/events.json: field 'event:/SFX/Boom': sound file 'boom.wav' cannot be played"},
        {"a sound file outside the assets", "audio/events.json",
         R"({"buses": ["bus:/SFX"], "events": [{"path": "event:/SFX/Boom", "bus": "bus:/SFX", "files": ["../../boom.wav"]}]})",
         "asset path '../../boom.wav'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, since a case overwrites the bank or the sound file and the next
        // one would inherit the damage.
        MakeRoot();
        WriteScene("textures/crate.png", "Cube", "event:/SFX/Boom", "Level1");
        Write(c.file, c.text);
        int errors = 0;
        const std::string report = Check(errors);
        // At least one, not exactly one: the scene's music event is looked up in the same bank, so
        // a broken bank may cause more than one error.
        EXPECT_GE(errors, 1) << report;
        EXPECT_NE(report.find(c.expected), std::string::npos) << report;
    }
}

TEST_F(DataReferences, AHierarchyDeeperThanTheLimitIsRefusedWhereItPassesIt) {
    WriteScene("textures/crate.png", "Cube", "event:/SFX/Boom", "Level1");
    std::string deep;
    // 20,000 levels are far beyond the limit of 1000. A check that followed them all the way down
    // by recursion could run out of stack. The second loop closes each level again, so the text is
    // valid JSON and depth is its only fault.
    for (int i = 0; i < 20'000; ++i) deep += R"({"name": "n", "children": [)";
    deep += R"({"name": "leaf"})";
    for (int i = 0; i < 20'000; ++i) deep += "]}";
    Write("scenes/Deep.json", R"({"objects": [)" + deep + "]}");
    int errors = 0;
    const std::string report = Check(errors);
    // One error for the whole branch, not one for each level below the limit. The object path
    // repeats a name for each level, so a failure prints only the start of the report.
    EXPECT_EQ(errors, 1) << report.substr(0, 2000);
    EXPECT_NE(report.find("scenes/Deep.json: object 'n/n/n"), std::string::npos);
    EXPECT_NE(report.find("field 'children': objects nest deeper than 1000 levels"), std::string::npos);
}

}  // namespace
}  // namespace bw::test
