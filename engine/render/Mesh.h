#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles in the game's left-handed axes. Front faces wind clockwise seen from outside, so the face
// normal by the usual cross product, (b - a) x (c - a), points outwards.
class Mesh {
public:
    Mesh();
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    Bounds LocalBounds() const { return bounds_; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // A number unique to this mesh for the renderer's caches.
    std::uint64_t Serial() const { return serial_; }
    void RecalculateBounds();

    // Built-in low-poly shapes, made once. Sizes: cube 1, sphere diameter 1, capsule 1 wide and 2 tall,
    // cylinder 1 wide and 2 tall, plane 10 x 10 facing up, quad 1 x 1 facing -z (towards a default camera).
    static std::shared_ptr<const Mesh> Builtin(PrimitiveType type);
    // "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", or a .obj path under the assets folder.
    // Unknown names and unreadable files log an error once and give null (the renderer then draws the
    // magenta placeholder).
    static std::shared_ptr<const Mesh> Find(const std::string& nameOrPath);
    // Whether Find would give a real mesh for this name (the data check); false with the reason.
    static bool Resolves(const std::string& nameOrPath, std::string& error);
    // Mesh assets are Wavefront OBJ read by this small reader: none of the libraries we link reads a mesh
    // format, OBJ is plain text that the asset tools write and diffs review easily, and the game's models
    // are low-poly hierarchies of primitives, so nothing richer (skins, morphs) is needed.
    // Wavefront OBJ in the game's axes: v, vt, vn and polygonal f lines (fanned into triangles); other
    // lines are skipped. Missing normals are computed per face.
    static bool LoadObj(const std::string& path, Mesh& out, std::string& error);
    static bool ParseObj(const std::string& text, Mesh& out, std::string& error);

    // The folder mesh and texture paths are relative to: the asset database's root, with a slash.
    static std::string AssetRoot();

private:
    Bounds bounds_;
    std::uint64_t serial_;
};

}  // namespace bw
