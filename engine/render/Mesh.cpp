/*
 * Builds the primitive shapes in code, reads OBJ text into indexed triangles, and hands out
 * shared, cached meshes by name or path. Find tries the built-in names first and then goes through
 * LoadObj to ParseObj, while Resolves makes the same journey only to report whether it would
 * succeed. Primitives are made by small builders that append vertices and indices; Make then fixes
 * the winding and the bounds. Cached meshes are const because every caller shares the same object.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

namespace bw {
namespace {

// Atomic, so meshes constructed on different threads still draw different numbers.
std::atomic<std::uint64_t> gNextSerial{1};

// Makes every triangle face the way its vertices' normals point (primitives are convex or flat).
void OrientTriangles(Mesh& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
        // The cross product gives the side the winding faces. If it opposes the summed normals,
        // swapping two indices turns the triangle round, which is why the builders below need not
        // care about winding.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// Corners must run around the perimeter, because the quad is split along the a-c diagonal.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Revolves a profile of (radius, height, normal radius, normal height) about the y axis.
void Revolve(Mesh& m, const std::vector<std::array<float, 4>>& profile, int segments) {
    // Indices are offset by what the mesh already holds, so shapes can be appended to one another.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t p = 0; p < profile.size(); ++p) {
        // The extra step repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam. Twelve segments give 13 vertices per ring.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float ang = u * 2.0f * Mathf::PI;
            float cs = std::cos(ang), sn = std::sin(ang);
            auto [r, y, nr, ny] = profile[p];
            // The v coordinate divides by profile.size() - 1, so a profile needs at least two
            // points.
            Vertex v{{r * cs, y, r * sn},
                     Vector3{nr * cs, ny, nr * sn}.Normalized(),
                     {u, static_cast<float>(p) / static_cast<float>(profile.size() - 1)}};
            m.vertices.push_back(v);
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t p = 0; p + 1 < profile.size(); ++p)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Corners of one cell between ring p and the next. With base 0, 12 segments, p = 1 and
            // s = 2, row is 13 and the corners are 15, 16, 29 and 28.
            std::uint32_t i0 = base + p * row + s, i1 = i0 + 1, i2 = i0 + row + 1, i3 = i0 + row;
            // Degenerate triangles at the poles are harmless but skipping them saves fill on tiny screens.
            if (profile[p][0] > 1e-6f) m.indices.insert(m.indices.end(), {i0, i1, i2});
            if (profile[p + 1][0] > 1e-6f) m.indices.insert(m.indices.end(), {i0, i2, i3});
        }
}

// Adds a disc as a fan around a centre vertex. It has its own rim vertices, since sharing those of
// the side would blend the two normals and round off the edge.
void Cap(Mesh& m, float y, float radius, float ny, int segments) {
    auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float ang = static_cast<float>(s) / segments * 2.0f * Mathf::PI;
        m.vertices.push_back({{radius * std::cos(ang), y, radius * std::sin(ang)},
                              {0, ny, 0},
                              {0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)}});
    }
    // The last triangle ends on the repeated rim vertex, so the index needs no wrap-around: for 12
    // segments it uses center + 12 and center + 13.
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

// Each face gets its own four vertices, 24 in total, because a corner shared by three faces could
// hold only one normal.
std::shared_ptr<Mesh> MakeCube() {
    auto m = std::make_shared<Mesh>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 n : normals) {
        // u only has to be perpendicular to n, so the y faces take x and the others take y. The
        // cross product supplies the third axis.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        auto b = static_cast<std::uint32_t>(m->vertices.size());
        const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& k : c)
            m->vertices.push_back(
                {(n + u * k[0] + v * k[1]) * 0.5f, n, {k[0] * 0.5f + 0.5f, k[1] * 0.5f + 0.5f}});
        AddQuad(*m, b, b + 1, b + 2, b + 3);
    }
    return m;
}

// size is the full side length, so 10 spans -5 to 5. The normal should be perpendicular to the
// chosen plane, xz when horizontal and xy otherwise, or the winding test has nothing to go by.
std::shared_ptr<Mesh> MakeFlat(float size, Vector3 normal, bool horizontal) {
    auto m = std::make_shared<Mesh>();
    float h = size * 0.5f;
    const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : c) {
        Vector3 p = horizontal ? Vector3{k[0] * h, 0, k[1] * h} : Vector3{k[0] * h, k[1] * h, 0};
        m->vertices.push_back({p, normal, {k[0] * 0.5f + 0.5f, k[1] * 0.5f + 0.5f}});
    }
    AddQuad(*m, 0, 1, 2, 3);
    return m;
}

std::shared_ptr<Mesh> Make(PrimitiveType type) {
    constexpr int kSegments = 12;  // a multiple of 4 keeps the widths exact; low enough for a crowd
    std::shared_ptr<Mesh> m;
    switch (type) {
        case PrimitiveType::Cube:
            m = MakeCube();
            break;
        case PrimitiveType::Plane:
            m = MakeFlat(10.0f, {0, 1, 0}, true);
            break;
        case PrimitiveType::Quad:
            m = MakeFlat(1.0f, {0, 0, -1}, false);
            break;
        case PrimitiveType::Sphere: {
            m = std::make_shared<Mesh>();
            std::vector<std::array<float, 4>> profile;
            constexpr int kRings = 8;
            // phi climbs from the bottom pole to the top one: i = 0 gives radius 0 at y = -0.5,
            // and i = 4 gives radius 0.5 at y = 0.
            for (int i = 0; i <= kRings; ++i) {
                float phi = static_cast<float>(i) / kRings * Mathf::PI;
                profile.push_back(
                    {0.5f * std::sin(phi), -0.5f * std::cos(phi), std::sin(phi), -std::cos(phi)});
            }
            Revolve(*m, profile, kSegments);
            break;
        }
        case PrimitiveType::Capsule: {
            m = std::make_shared<Mesh>();
            std::vector<std::array<float, 4>> profile;
            constexpr int kRings = 3;  // per half
            // Lower half sphere, centred at y = -0.5 and running from the tip at -1 up to its
            // equator.
            for (int i = 0; i <= kRings; ++i) {
                float phi = static_cast<float>(i) / kRings * Mathf::PI * 0.5f;
                profile.push_back(
                    {0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi), std::sin(phi), -std::cos(phi)});
            }
            // Counting down keeps the profile climbing, from the equator at y = 0.5 to the tip at
            // 1. The two equator rings stay separate, and the strip between them is the straight
            // side.
            for (int i = kRings; i >= 0; --i) {
                float phi = static_cast<float>(i) / kRings * Mathf::PI * 0.5f;
                profile.push_back(
                    {0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
            }
            Revolve(*m, profile, kSegments);
            break;
        }
        case PrimitiveType::Cylinder:
            m = std::make_shared<Mesh>();
            // Both profile points have a purely horizontal normal, so the side shades as a smooth
            // tube of height 2.
            Revolve(*m, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}}, kSegments);
            Cap(*m, 1.0f, 0.5f, 1.0f, kSegments);
            Cap(*m, -1.0f, 0.5f, -1.0f, kSegments);
            break;
    }
    // Has to follow the builders, as it corrects the triangles they have added.
    OrientTriangles(*m);
    m->RecalculateBounds();
    return m;
}

// Find and Resolves compare against these exact spellings, so renaming one breaks every reference
// that uses it.
const char* BuiltinName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "";
}

// Turns an OBJ index, counted from 1 or backwards from the end, into one counted from 0. With five
// entries, "1" gives 0 and "-1" gives 4; an empty token gives -1 for absent. Text that is no
// number makes stoi throw, which ParseObj catches.
int ObjIndex(const std::string& token, std::size_t count) {
    if (token.empty()) return -1;
    int i = std::stoi(token);
    return i < 0 ? static_cast<int>(count) + i : i - 1;
}

}  // namespace

Mesh::Mesh() : serial_(gNextSerial++) {}

// Stores centre and half size: corners at -0.5 and 0.5 give centre 0 and half size 0.5. Call it
// again after changing vertices, since nothing here does so automatically.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::shared_ptr<const Mesh> Mesh::Builtin(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    static std::mutex mu;
    // Held while the shape is built, so two threads asking for the same one cannot both create it.
    std::lock_guard lock(mu);
    // The enum value is the slot number, so a new primitive needs a larger array and a higher loop
    // limit in Find and Resolves.
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) {
        auto m = Make(type);
        m->name = BuiltinName(type);
        slot = m;
    }
    return slot;
}

std::shared_ptr<const Mesh> Mesh::Find(const std::string& nameOrPath) {
    for (int t = 0; t < 6; ++t)
        if (nameOrPath == BuiltinName(static_cast<PrimitiveType>(t)))
            return Builtin(static_cast<PrimitiveType>(t));
    static std::map<std::string, std::shared_ptr<const Mesh>> loaded;
    auto it = loaded.find(nameOrPath);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<const Mesh> result;
    std::string error;
    if (nameOrPath.size() > 4 && nameOrPath.compare(nameOrPath.size() - 4, 4, ".obj") == 0) {
        auto m = std::make_shared<Mesh>();
        if (AssetDatabase::ValidPath(nameOrPath, error) && LoadObj(AssetRoot() + nameOrPath, *m, error)) {
            m->name = nameOrPath;
            result = m;
        }
    } else {
        error = "unknown mesh '" + nameOrPath + "' (not a built-in shape nor an .obj file)";
    }
    if (!result) Log::ErrorOnce("mesh:" + nameOrPath, "Mesh: " + error + "; drawing a placeholder");
    // Failures are stored too, as null: a bad name is not read from disk again, and a file fixed
    // later is not noticed during this run. Callers must be ready for a null result.
    loaded[nameOrPath] = result;
    return result;
}

// Bypasses the cache and parses the file afresh on each call, then drops the mesh, so it reports
// the file's present state and leaves logging to the caller.
bool Mesh::Resolves(const std::string& nameOrPath, std::string& error) {
    for (int t = 0; t < 6; ++t)
        if (nameOrPath == BuiltinName(static_cast<PrimitiveType>(t))) return true;
    if (!nameOrPath.ends_with(".obj")) {
        error = "unknown mesh '" + nameOrPath + "' (not a built-in shape nor an .obj file)";
        return false;
    }
    Mesh mesh;
    if (!AssetDatabase::ValidPath(nameOrPath, error)) return false;
    if (LoadObj(AssetRoot() + nameOrPath, mesh, error)) return true;
    error = "mesh '" + nameOrPath + "': " + error;
    return false;
}

bool Mesh::LoadObj(const std::string& path, Mesh& out, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string inner;
    if (!ParseObj(ss.str(), out, inner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}

// Reads v, vn, vt and f lines and ignores other tags. Everything goes into a local mesh first, so
// a failure leaves out untouched.
bool Mesh::ParseObj(const std::string& text, Mesh& out, std::string& error) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    Mesh m;
    // Maps each position, uv and normal combination to its vertex, so corners that agree in all
    // three share one and corners that differ in any get their own.
    std::map<std::array<int, 3>, std::uint32_t> seen;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool computeNormals = false;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            std::istringstream ls(line);
            std::string tag;
            ls >> tag;
            if (tag == "v" || tag == "vn") {
                Vector3 v;
                if (!(ls >> v.x >> v.y >> v.z)) throw std::runtime_error("expected three numbers");
                (tag == "v" ? pos : nrm).push_back(v);
            } else if (tag == "vt") {
                Vector2 t;
                if (!(ls >> t.x >> t.y)) throw std::runtime_error("expected two numbers");
                uv.push_back(t);
            } else if (tag == "f") {
                std::vector<std::uint32_t> face;
                std::string corner;
                while (ls >> corner) {
                    std::array<std::string, 3> parts;
                    std::size_t k = 0, start = 0;
                    // Splits at slashes, treating the end of the text as a last separator: "3//7"
                    // becomes "3", "" and "7", and the empty part later reads as absent.
                    for (std::size_t i = 0; i <= corner.size() && k < 3; ++i)
                        if (i == corner.size() || corner[i] == '/') {
                            parts[k++] = corner.substr(start, i - start);
                            start = i + 1;
                        }
                    std::array<int, 3> key{ObjIndex(parts[0], pos.size()), ObjIndex(parts[1], uv.size()),
                                           ObjIndex(parts[2], nrm.size())};
                    // Only the position is required. The counts are those read so far, so a face
                    // cannot refer to entries further down the file.
                    if (key[0] < 0 || key[0] >= static_cast<int>(pos.size()) ||
                        key[1] >= static_cast<int>(uv.size()) || key[2] >= static_cast<int>(nrm.size()))
                        throw std::runtime_error("face refers to a missing vertex");
                    if (key[2] < 0) computeNormals = true;
                    auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(m.vertices.size()));
                    if (added)
                        m.vertices.push_back({pos[key[0]], key[2] >= 0 ? nrm[key[2]] : Vector3{},
                                              key[1] >= 0 ? uv[key[1]] : Vector2{}});
                    face.push_back(it->second);
                }
                if (face.size() < 3) throw std::runtime_error("a face needs at least three corners");
                // Cuts the polygon into a fan from its first corner, so A, B, C, D becomes ABC and
                // ACD. This suits convex faces.
                for (std::size_t i = 1; i + 1 < face.size(); ++i)
                    m.indices.insert(m.indices.end(), {face[0], face[i], face[i + 1]});
            }
        }
    } catch (const std::exception& e) {
        error = "line " + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    if (m.indices.empty()) {
        error = "no faces";
        return false;
    }
    // A zero normal marks a corner that had none in the file. It takes the face's cross product,
    // whose length depends on the triangle's area, hence the normalising pass afterwards.
    if (computeNormals) {
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &c = m.vertices[m.indices[i + 2]];
            Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
            for (Vertex* v : {&a, &b, &c})
                if (v->normal == Vector3{}) v->normal = n;  // shared corners keep the first face's normal
        }
        for (Vertex& v : m.vertices) v.normal = v.normal.Normalized();
    }
    m.RecalculateBounds();
    // Only geometry is moved across, so out keeps its own name and serial.
    out.vertices = std::move(m.vertices);
    out.indices = std::move(m.indices);
    out.RecalculateBounds();
    return true;
}

// Ends in a slash so that callers can append a relative path directly.
std::string Mesh::AssetRoot() {
    return AssetDatabase::Root() + "/";
}

}  // namespace bw
