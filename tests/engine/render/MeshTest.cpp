/*
 * Checks the geometry of the built-in shapes, the parsing of OBJ text and the lookup of meshes by
 * name. Winding matters throughout: it decides which side of a triangle is its front, and it also
 * gives the normals of OBJ faces that come without any.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace bw {
namespace {

TEST(MeshTest, BuiltinShapesAreClosedOutwardFacingAndSized) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        bool closed;
    };
    // Plane and Quad are flat and open. They have no inside to face away from, so they are checked
    // against their stored normals.
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true},  {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Plane, {10, 0, 10}, false}, {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Builtin(c.type);
        SCOPED_TRACE(mesh->name);
        Vector3 size = mesh->LocalBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        // Every face's winding normal points away from the centre (or along the flat shape's normal), which
        // is what the renderer's clockwise front face relies on.
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vertex &a = mesh->vertices[mesh->indices[i]], &b = mesh->vertices[mesh->indices[i + 1]],
                         &d = mesh->vertices[mesh->indices[i + 2]];
            Vector3 n = Vector3::Cross(b.position - a.position, d.position - a.position);
            // For a closed shape, the sum of the corners points from the origin through the middle
            // of the triangle. It isn't divided by 3 because only the sign of the dot product
            // counts. This relies on the shapes being centred on the origin.
            Vector3 out = c.closed ? (a.position + b.position + d.position) : a.normal;
            // A triangle with no area fails as well, since its normal is zero and 0 is not greater
            // than 0.
            ASSERT_GT(Vector3::Dot(n, out), 0) << "triangle " << i / 3;
        }
        EXPECT_LE(mesh->TriangleCount(), 300) << "keep the built-ins low-poly";
    }
    EXPECT_EQ(Mesh::Builtin(PrimitiveType::Quad)->vertices[0].normal, Vector3(0, 0, -1));
}

TEST(MeshTest, ObjFacesAreFannedAndMissingNormalsComputed) {
    Mesh m;
    std::string error;
    // The four corners fan out into triangles 1-2-3 and 1-3-4 that share their vertices, so four
    // are enough. Texture indices may be given for some corners only. With no normals in the text,
    // the winding supplies them: (0, 1, 0) x (1, 1, 0) = (0, 0, -1).
    ASSERT_TRUE(
        Mesh::ParseObj("# a square\n"
                       "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\n"
                       "vt 0 0\nvt 1 1\n"
                       "f 1/1 2 3/2 4\n",
                       m, error))
        << error;
    EXPECT_EQ(m.TriangleCount(), 2);
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].normal, Vector3(0, 0, -1));
    // OBJ indices start at 1, so corner 3/2 takes the second vt line, (1, 1).
    EXPECT_EQ(m.vertices[2].uv, Vector2(1, 1));

    struct Case {
        const char* text;
        const char* error;
    };
    // Line numbers in the messages start at 1. Having no faces is a fault of the whole text, so
    // that message carries no line.
    const Case bad[] = {
        {"v 0 0\n", "line 1: expected three numbers"},
        {"v 0 0 0\nf 1 2 3\n", "line 2: face refers to a missing vertex"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\n", "no faces"},
    };
    // Every bad text is parsed into the square from above, which must still have its two triangles
    // after the loop.
    for (const Case& c : bad) {
        EXPECT_FALSE(Mesh::ParseObj(c.text, m, error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(m.TriangleCount(), 2) << "a failed parse leaves the mesh alone";
}

TEST(MeshTest, FindResolvesBuiltinsAndLogsUnknownNamesOnce) {
    // The name and the enum value must lead to the same mesh object, not to two equal copies.
    EXPECT_EQ(Mesh::Find("Capsule"), Mesh::Builtin(PrimitiveType::Capsule));
    LogCapture log;
    EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
    EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasError(
        "Mesh: unknown mesh 'Teapot' (not a built-in shape nor an .obj file); drawing a placeholder"));
}

}  // namespace
}  // namespace bw
