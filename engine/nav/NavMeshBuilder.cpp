/*
 * Bakes a triangle soup into a tiled Detour mesh backed by a tile cache. Build validates the
 * input, sorts the triangles into per-tile buckets, and lets several threads voxelise the tiles
 * into compressed layers. Back on the calling thread it hands those layers to the cache, which
 * then generates the polygons tile by tile. The soup and base configuration stay constant while
 * the workers run, and each worker writes just the results of the tiles it claimed. Layer buffers
 * are raw Detour allocations that belong to the tile results until the cache takes them.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace bw {
namespace {

// Detour's default query filter skips polygons whose flags share no bit with its include mask, so
// each polygon needs at least one bit set.
constexpr unsigned short kWalkableFlag = 1;
// The cache allocates its obstacle slots once, at init, so this caps how many obstacles one mesh
// can hold at a time.
constexpr int kMaxObstacles = 256;
constexpr float kMaxSimplificationError = 1.3f;
constexpr unsigned kMaxWorkers = 8;

// Layers are a few kilobytes each and decompressed on every re-carve: keeping them raw is the fastest.
struct RawLayerCodec final : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is already the worst case.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
    // Touches nothing but its arguments, which lets all bake workers share one codec without a
    // lock. When the target is too small it fails before writing anything, and `written` keeps its
    // old value.
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int capacity, int* written) {
        if (size > capacity) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// Every polygon a tile produces is plain walkable ground.
struct WalkablePolys final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            polyFlags[i] = kWalkableFlag;
        }
    }
};

class RecastLog final : public rcContext {
public:
    // The base constructor's false turns off both logging and timers; logging alone is switched
    // back on.
    RecastLog() : rcContext(false) { enableLog(true); }

protected:
    // Runs on whichever worker is building the tile, so errors from different tiles arrive in no
    // fixed order. Warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Error("Navigation bake: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

// Flat copy of the build input: vertex i starts at verts[i * 3] and triangle t at tris[t * 3].
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;       // Recast area per triangle
    // Indexed z * tilesX + x. A triangle near a tile edge is listed in several buckets.
    std::vector<std::vector<int>> buckets;  // triangles touching each tile, border included
};

// Owns nothing by itself: copies share the pointer, and there is no destructor. Each buffer must
// end up either in FreeLayers or in the tile cache, exactly once.
struct Layer {
    unsigned char* data = nullptr;
    int size = 0;
};

struct TileResult {
    std::vector<Layer> layers;
    // Can be true while `layers` is not empty, because layers finished before the failure stay
    // there and still have to be freed.
    bool failed = false;
};

// Converts metres to cells, rounding so the mesh never promises more than the agent can do: height
// and radius go up, climb goes down. The defaults give a height of 20 cells, a climb of 4 and a
// radius of 3.
rcConfig BaseConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Cells at the rim of the grid lack neighbours and are eroded as if they stood at a wall. A
    // border wider than the radius keeps that loss outside the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    return cfg;
}

void FreeLayers(std::vector<Layer>& layers) {
    for (Layer& l : layers) dtFree(l.data);
    layers.clear();
}

// Voxelises one tile and splits it into the walkable layers the tile cache stores.
bool BuildTileLayers(const Soup& soup, const std::vector<int>& tris, const rcConfig& base, int tx, int ty,
                     rcContext& ctx, dtTileCacheCompressor& codec, std::vector<Layer>& out) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Only x and z are narrowed to the tile; y keeps the range of the whole level. With the
    // defaults a tile is 8.0016 m wide and the border 1.0002 m, so tile 1 covers 7.0014 to 17.0034
    // m from the origin, which is 60 cells.
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    rcHeightfield* solid = rcAllocHeightfield();
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        rcFreeHeightField(solid);
        return false;
    }
    bool ok = true;
    for (int t : tris) {
        const int* tri = &soup.tris[static_cast<std::size_t>(t) * 3];
        // After the first failure `ok` short-circuits the remaining triangles.
        ok = ok && rcRasterizeTriangle(&ctx, &soup.verts[static_cast<std::size_t>(tri[0]) * 3],
                                       &soup.verts[static_cast<std::size_t>(tri[1]) * 3],
                                       &soup.verts[static_cast<std::size_t>(tri[2]) * 3],
                                       soup.areas[static_cast<std::size_t>(t)], *solid, cfg.walkableClimb);
    }
    if (!ok) {
        rcFreeHeightField(solid);
        return false;
    }
    // This pass makes low steps walkable again when they sit within climb height of walkable
    // ground, so it comes first: run later, it could restore spans that the ledge and headroom
    // filters had cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    ok = chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // The compact field holds its own copy of the spans, so the voxels can go here whether or not
    // the build succeeded.
    rcFreeHeightField(solid);
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    rcHeightfieldLayerSet* lset = ok ? rcAllocHeightfieldLayerSet() : nullptr;
    ok = ok && lset && rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
    rcFreeCompactHeightfield(chf);

    // `ok` is tested first because lset may be null when an earlier step failed.
    for (int i = 0; ok && i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        // Tells apart layers stacked over the same tile, such as a bridge and the ground below it.
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // These casts narrow to a byte; Validate limits tileSize plus both borders to 255 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        Layer built;
        ok = dtStatusSucceed(dtBuildTileCacheLayer(&codec, &header, layer.heights, layer.areas, layer.cons,
                                                   &built.data, &built.size));
        // From here the buffer belongs to `out`, even if a later layer fails and the function
        // returns false.
        if (ok) out.push_back(built);
    }
    rcFreeHeightfieldLayerSet(lset);
    return ok;
}

// Triangles in Recast's flat arrays, their walkability decided once, and bucketed by the tiles they touch.
Soup PrepareSoup(const NavMeshBuildInput& input, const rcConfig& base, int tilesX, int tilesZ,
                 float slopeDeg) {
    Soup soup;
    soup.verts.reserve(input.vertices.size() * 3);
    // Recast puts the surface at the top of the voxel it falls in: lowering the soup by half a cell centres
    // that rounding on the real surface.
    const float drop = base.ch * 0.5f;
    for (const Vector3& v : input.vertices) soup.verts.insert(soup.verts.end(), {v.x, v.y - drop, v.z});
    soup.tris = input.indices;
    soup.areas.resize(input.areas.size());
    soup.buckets.resize(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ));
    // A unit normal's y is the cosine of the slope. At 45 degrees the limit is about 0.707: a 30
    // degree ramp (0.866) passes, a 60 degree one (0.5) does not.
    const float minUp = std::cos(slopeDeg * Mathf::Deg2Rad);
    const float tileWorld = static_cast<float>(base.tileSize) * base.cs;
    const float border = static_cast<float>(base.borderSize) * base.cs;
    for (std::size_t t = 0; t < input.areas.size(); ++t) {
        const Vector3 a = input.vertices[static_cast<std::size_t>(input.indices[t * 3])];
        const Vector3 b = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 1])];
        const Vector3 c = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 2])];
        // Only faces turned up count as ground, so the underside of a thick block is no floor inside it.
        const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        const bool flat = n != Vector3{} && n.y >= minUp;
        // Triangles that are too steep, face down or are marked NotWalkable stay in the soup with
        // the null area, so they are still voxelised and block the space they fill.
        soup.areas[t] = (input.areas[t] == NavArea::Walkable && flat) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        const float lox = std::min({a.x, b.x, c.x}) - base.bmin[0],
                    hix = std::max({a.x, b.x, c.x}) - base.bmin[0];
        const float loz = std::min({a.z, b.z, c.z}) - base.bmin[2],
                    hiz = std::max({a.z, b.z, c.z}) - base.bmin[2];
        // Widening by the border lists a triangle in each tile whose padded grid it reaches. With
        // the defaults, one spanning 7.5 to 7.9 m gives floor(0.81) = 0 and floor(1.11) = 1, so
        // tiles 0 and 1 both get it. The clamps drop the border around the level's outer edge.
        const int x0 = std::max(0, static_cast<int>(std::floor((lox - border) / tileWorld)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hix + border) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((loz - border) / tileWorld)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hiz + border) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                soup.buckets[static_cast<std::size_t>(z) * static_cast<std::size_t>(tilesX) +
                             static_cast<std::size_t>(x)]
                    .push_back(static_cast<int>(t));
    }
    return soup;
}

std::vector<TileResult> BuildAllTiles(const Soup& soup, const rcConfig& base, int tilesX, int tilesZ,
                                      dtTileCacheCompressor& codec) {
    const int count = tilesX * tilesZ;
    std::vector<TileResult> results(static_cast<std::size_t>(count));
    // Shared work counter: each increment hands out a tile number once, so no two threads write
    // the same result, and `results` is sized beforehand so its elements never move.
    std::atomic<int> next{0};
    auto work = [&] {
        RecastLog ctx;
        for (int i = next++; i < count; i = next++) {
            const std::vector<int>& tris = soup.buckets[static_cast<std::size_t>(i)];
            // An empty tile keeps its default result, which is no layers and no failure.
            if (tris.empty()) continue;
            TileResult& r = results[static_cast<std::size_t>(i)];
            r.failed = !BuildTileLayers(soup, tris, base, i % tilesX, i / tilesX, ctx, codec, r.layers);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min({hw, kMaxWorkers, static_cast<unsigned>(std::max(count, 1))});
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is a worker too: with 16 hardware threads and 5
    // tiles, 4 threads are started.
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    // The workers hold references to locals of this function, so they must all finish before it
    // returns.
    for (std::thread& t : threads) t.join();
    return results;
}

// Smallest number of bits that can count v items: 1 gives 0, 5 gives 3, 8 gives 3.
int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

}  // namespace

// Returns null with the reason in `error`; on success `error` is empty, since Validate's answer
// overwrote whatever it held.
std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildInput& input,
                                                   const NavMeshBuildSettings& settings, std::string& error) {
    error = settings.Validate();
    if (!error.empty()) return nullptr;
    if (input.indices.size() != input.areas.size() * 3) {
        error = "the build input has " + std::to_string(input.indices.size()) + " indices for " +
                std::to_string(input.areas.size()) + " triangles";
        return nullptr;
    }
    // PrepareSoup indexes the vertex list without checks of its own, so bad indices have to be
    // stopped here.
    for (int i : input.indices)
        if (i < 0 || static_cast<std::size_t>(i) >= input.vertices.size()) {
            error = "the build input has a triangle index outside its vertex list";
            return nullptr;
        }
    // A NaN or infinity would reach the float-to-int casts that pick tiles, where the result is
    // undefined.
    for (const Vector3& v : input.vertices)
        if (!v.IsFinite()) {
            error = "the build input has a vertex that is not a finite number";
            return nullptr;
        }
    // Looks at the area marks alone. A level whose walkable triangles are all too steep passes
    // here and is rejected once no layers come out.
    if (!input.HasWalkable()) {
        error = "there is no walkable geometry to bake";
        return nullptr;
    }

    const Bounds bounds = input.ComputeBounds();
    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Room above the highest floor for an agent to stand, and below the lowest for the half-cell drop.
    const float bmin[3] = {lo.x, lo.y - settings.cellHeight, lo.z};
    const float bmax[3] = {hi.x, hi.y + settings.agentHeight, hi.z};
    const rcConfig base = BaseConfig(settings, bmin, bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, base.cs, &gridW, &gridH);
    // Rounds up so a partly filled tile still counts: 100 cells at 48 per tile give 147 / 48 = 3.
    // A level with no extent still gets one tile.
    const int tilesX = std::max(1, (gridW + base.tileSize - 1) / base.tileSize);
    const int tilesZ = std::max(1, (gridH + base.tileSize - 1) / base.tileSize);

    auto data = std::unique_ptr<NavMeshData>(new NavMeshData());
    data->settings_ = settings;
    data->bounds_ = bounds;
    // The cache keeps bare pointers to these three helpers, so they are stored in the same object
    // as the cache.
    data->alloc_ = std::make_unique<dtTileCacheAlloc>();
    data->compressor_ = std::make_unique<RawLayerCodec>();
    data->process_ = std::make_unique<WalkablePolys>();

    const Soup soup = PrepareSoup(input, base, tilesX, tilesZ, settings.agentSlope);
    std::vector<TileResult> tiles = BuildAllTiles(soup, base, tilesX, tilesZ, *data->compressor_);
    int layerCount = 0;
    bool failed = false;
    for (TileResult& t : tiles) {
        layerCount += static_cast<int>(t.layers.size());
        failed = failed || t.failed;
    }
    auto freeAll = [&] {
        for (TileResult& t : tiles) FreeLayers(t.layers);
    };
    // One failed tile rejects the whole bake, rather than leaving a hole in the mesh.
    if (failed || layerCount == 0) {
        freeAll();
        error = failed ? "Recast failed to voxelise a tile" : "no walkable surface is left after filtering";
        return nullptr;
    }

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = base.cs;
    tcp.ch = base.ch;
    tcp.width = base.tileSize;
    tcp.height = base.tileSize;
    // The cache takes these three in metres, unlike the cell counts in rcConfig.
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentClimb;
    tcp.maxSimplificationError = kMaxSimplificationError;
    // Each layer becomes a cache tile of its own, so the layer count is the exact capacity needed.
    tcp.maxTiles = layerCount;
    tcp.maxObstacles = kMaxObstacles;

    // Tile and polygon numbers share 22 bits of a polygon reference; in a 32-bit one that leaves
    // 10 for the salt, the fewest Detour accepts. 300 layers need 9 bits, giving 512 tiles of up
    // to 8192 polygons. At the limit of 14 bits, 256 polygons per tile remain.
    const int tileBits = Log2Ceil(layerCount);
    if (tileBits > 14) {
        freeAll();
        error = "the level needs " + std::to_string(layerCount) + " tiles; raise tileSize";
        return nullptr;
    }
    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, bmin);
    nmp.tileWidth = static_cast<float>(base.tileSize) * base.cs;
    nmp.tileHeight = static_cast<float>(base.tileSize) * base.cs;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << (22 - tileBits);

    data->cache_ = dtAllocTileCache();
    data->mesh_ = dtAllocNavMesh();
    data->query_ = dtAllocNavMeshQuery();
    // The order matters: null checks come before any init, and the query is initialised on a mesh
    // that is already set up.
    if (!data->cache_ || !data->mesh_ || !data->query_ ||
        dtStatusFailed(
            data->cache_->init(&tcp, data->alloc_.get(), data->compressor_.get(), data->process_.get())) ||
        dtStatusFailed(data->mesh_->init(&nmp)) || dtStatusFailed(data->query_->init(data->mesh_, 2048))) {
        freeAll();
        error = "Detour could not allocate the mesh";
        return nullptr;
    }
    for (TileResult& t : tiles)
        for (Layer& l : t.layers) {
            // With this flag the cache frees the buffer itself once it has accepted the tile; on
            // failure ownership stays here. Clearing the pointer afterwards keeps the tile results
            // from referring to a buffer they no longer own.
            if (dtStatusFailed(data->cache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                dtFree(l.data);
            l.data = nullptr;
        }
    for (int i = 0; i < tilesX * tilesZ; ++i)
        if (!tiles[static_cast<std::size_t>(i)].layers.empty())
            data->cache_->buildNavMeshTilesAt(i % tilesX, i / tilesX, data->mesh_);
    // Layers can exist and still yield no polygons, so this is checked again after generation. The
    // tile results own no buffers by now, so there is nothing to free.
    if (data->PolygonCount() == 0) {
        error = "no walkable surface is left after filtering";
        return nullptr;
    }
    return data;
}

}  // namespace bw
