/*
 * Compares the component schema produced from the registered types with the JSON file kept in the
 * assets, and spot-checks the shape of single fields. Both tests pass GameType as the filter, so
 * components that exist only in the test binary stay out.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Component.h"
#include "tools/schema/ComponentSchema.h"

namespace bw::test {
namespace {

constexpr const char* kCommitted = BW_SOURCE_DIR "/assets/levels/schema/components.json";

// The test binary registers components of its own (namespace bw::test); the game's file has none of them.
bool GameType(const ComponentType& type) {
    // Relies on the mangled names of GCC and Clang, which put a length before each part:
    // bw::test::Foo contains "2bw4test3Foo".
    return std::string(type.type.name()).find("4test") == std::string::npos;
}

TEST(ComponentSchema, TheCommittedSchemaIsTheOneReflectGives) {
    std::ifstream in(kCommitted);
    ASSERT_TRUE(in) << kCommitted;
    nlohmann::json committed = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(committed.is_discarded());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole documents.
    EXPECT_TRUE(committed == ComponentSchema(GameType)) << "rewrite it: build/ci/bw_schema " << kCommitted;
}

TEST(ComponentSchema, FieldsTakeTheirShapeFromReflect) {
    const nlohmann::json defs = ComponentSchema(GameType)["$defs"];
    struct Case {
        const char* component;
        const char* pointer;  // inside the component's definition
        nlohmann::json expected;
    };
    // "/oneOf/1/required/0" reads the first required key of the second form an array item may
    // take.
    const Case cases[] = {
        {"Camera", "/properties/fieldOfView/type", "number"},
        {"MeshFilter", "/properties/mesh/type", "string"},
        {"NavMeshSurface", "/properties/bakeOnLoad/type", "boolean"},
        {"NavMeshSurface", "/properties/agentRadius/type", "number"},
        {"UICanvasManager", "/properties/allCanvases/type", "array"},
        {"UICanvasManager", "/properties/allCanvases/items/oneOf/1/required/0", "ref"},
        {"Camera", "/additionalProperties", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + c.pointer);
        // `defs` is const, and indexing a const JSON object with a missing key is undefined, so
        // presence is asserted first.
        ASSERT_TRUE(defs.contains(c.component));
        nlohmann::json::json_pointer at(c.pointer);
        ASSERT_TRUE(defs[c.component].contains(at));
        EXPECT_EQ(defs[c.component][at], c.expected);
    }
}

}  // namespace
}  // namespace bw::test
