/*
 * Builds a tiled navigation mesh with Recast, keeps it changeable through Detour's tile cache, and
 * answers point and path queries on it. Build turns triangles into compressed layers per tile,
 * gives them to the cache and has the cache make the mesh tiles from them. Links and obstacles are
 * kept in lists of their own that outlive a mesh: changes to them are recorded at once, but tiles
 * are rebuilt only in Update, while switching a link rewrites polygon flags in place. MeshProcess
 * reads the link list at each tile rebuild, so links must be in the list before the tile is made.
 * The revision number goes up with each change to the mesh, so callers can notice one.
 */
#include "engine/navigation/tiled_nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/core/log.h"

namespace engine {

// Paths store references as std::uint32_t and their arrays go straight to Detour, so a build of
// Detour with 64-bit references must not compile here.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are 32-bit");

namespace {

constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxObstacles = 1024;
// Caps the layers made for a tile and also sizes the array in ApplyLinkFlags that receives them;
// the two must agree, or links in the upper layers would be missed.
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTileUpdates = 1024;  // tile rebuilds one Update may run
constexpr float kMaxSimplificationError = 1.3f;

// Area indices are shifted by one because id 0 means "no area" to Recast and the tile cache. Area
// 0 becomes id 1 and gets flag 1 << 0 = 1; area 3 becomes id 4 and gets flag 1 << 3 = 8. Id 0 and
// ids past the last area get no flag, so no filter lets them through.
unsigned char AreaId(int area) { return static_cast<unsigned char>(area + 1); }
unsigned short AreaFlags(unsigned char areaId) {
  return areaId >= 1 && areaId <= kMaxNavigationAreas ? static_cast<unsigned short>(1u << (areaId - 1)) : 0;
}

// Relies on x, y and z lying next to each other as three floats. The pointer lives only as long as
// the vector it was taken from.
const float* Ptr(const Vector3& v) { return &v.x; }
float* Ptr(Vector3& v) { return &v.x; }
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Tile layers are small; storing them as they are keeps rebuilds cheap.
struct PlainCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// A bump allocator reset before each tile rebuild; it grows to the largest
// rebuild seen, so steady re-carves allocate nothing.
class TileAllocator final : public dtTileCacheAlloc {
public:
  ~TileAllocator() override { ReleaseOverflow(); }
  void reset() override {
    ReleaseOverflow();
    // needed_ counts all bytes asked for since the last reset, including those that malloc served,
    // so one rebuild that overflowed is enough to size the buffer for the next one like it. The
    // buffer may move here because pointers handed out before a reset are no longer used.
    if (needed_ > buffer_.size() * sizeof(std::max_align_t))
      buffer_.resize((needed_ + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    top_ = 0;
    needed_ = 0;
  }
  void* alloc(const size_t size) override {
    // Rounds up to a multiple of the strictest alignment, which must be a power of two for the
    // mask to work. With 16 bytes, a request for 20 becomes (20 + 15) & ~15 = 32.
    const std::size_t aligned = (size + sizeof(std::max_align_t) - 1) & ~(sizeof(std::max_align_t) - 1);
    needed_ += aligned;
    if (top_ + aligned <= buffer_.size() * sizeof(std::max_align_t)) {
      void* p = reinterpret_cast<unsigned char*>(buffer_.data()) + top_;
      top_ += aligned;
      return p;
    }
    // The buffer cannot grow in the middle of a rebuild, since that would move blocks already in
    // use. What does not fit comes from malloc and is released at the next reset or in the
    // destructor.
    void* p = std::malloc(aligned);
    if (p) overflow_.push_back(p);
    return p;
  }
  // Single blocks are not given back; reset reclaims them all together.
  void free(void*) override {}

private:
  void ReleaseOverflow() {
    for (void* p : overflow_) std::free(p);
    overflow_.clear();
  }
  std::vector<std::max_align_t> buffer_;
  std::vector<void*> overflow_;
  std::size_t top_ = 0;
  std::size_t needed_ = 0;
};

// The nearest point of any polygon the query box touches, by true distance.
class NearestPointQuery final : public dtPolyQuery {
public:
  NearestPointQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
  // Detour may deliver the polygons in several batches, so the best one so far is kept in members.
  // Distances stay squared until the caller needs the real one, and a tie keeps the polygon seen
  // first.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float point[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, point, nullptr))) continue;
      const float d = dtVdistSqr(point, center_);
      if (d < bestDistance) {
        bestDistance = d;
        best = refs[i];
        dtVcopy(bestPoint, point);
      }
    }
  }
  dtPolyRef best = 0;
  float bestPoint[3] = {0, 0, 0};
  float bestDistance = std::numeric_limits<float>::max();

private:
  const dtNavMeshQuery& query_;
  const float* center_;
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

struct VoxelSizes {
  float cs, ch;
  int walkableHeight, walkableClimb, walkableRadius, border, tileSize;
};

// Turns world sizes into whole cells, rounding height and radius up and the step down, so the
// agent is never taken for smaller or a better climber than it is, apart from eps. The eps keeps
// float noise from adding or losing a cell: 2.0 / 0.2 may come out a hair above 10 and must still
// give 10. Radius 0.5 with cells of 0.17 gives 2.94, so 3 cells and a border of 6. Recast needs a
// walkable height of at least 3.
VoxelSizes Voxels(const NavMeshBuildSettings& s) {
  constexpr float eps = 1e-3f;
  VoxelSizes v{};
  v.cs = s.cellSize;
  v.ch = s.cellHeight;
  v.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / v.ch - eps)));
  v.walkableClimb = static_cast<int>(std::floor(s.stepHeight / v.ch + eps));
  v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / v.cs - eps));
  v.border = v.walkableRadius + 3;
  v.tileSize = s.tileSize;
  return v;
}

struct LayerData {
  unsigned char* data;
  int size;
};

}  // namespace

// --- shapes

bool NavMeshObstacleShape::SameAs(const NavMeshObstacleShape& o) const {
  // Poses read from transforms carry rounding noise; without a tolerance a resting obstacle could
  // look as if it moved and cause a new carve.
  constexpr float tolerance = 1e-4f;
  auto near = [](const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
  };
  return oriented == o.oriented && near(center, o.center) && near(halfExtents, o.halfExtents) &&
         std::abs(math::DeltaAngle(yawDegrees, o.yawDegrees)) <= 1e-3f;
}

// end_ and target_ keep their old values, so they mean something only while the status is not
// invalid or after a planner has set them.
void NavMeshPath::ClearCorners() {
  status_ = NavMeshPathStatus::PathInvalid;
  corners_.clear();
  polygons_.clear();
}

// --- Detour state

// Gives every polygon the flag of its area and hands the links that start in
// the tile to the tile's build.
class TiledNavMesh::MeshProcess final : public dtTileCacheMeshProcess {
public:
  explicit MeshProcess(const TiledNavMesh& owner) : owner_(owner) {}

  // Runs inside each tile rebuild, just before Detour packs the tile. Flags and links are not
  // stored in the cached layers, so they have to be supplied again each time, or a re-carved tile
  // would lose them.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = AreaFlags(polyAreas[i]);

    verts_.clear();
    radii_.clear();
    flags_.clear();
    areas_.clear();
    dirs_.clear();
    ids_.clear();
    // Heights of the build are biased half a cell up (see Build): shift the
    // vertices back so that surfaces on cell boundaries come out exact.
    params->bmin[1] -= params->ch * 0.5f;
    params->bmax[1] -= params->ch * 0.5f;
    for (const NavMeshLinkInfo& link : owner_.links_) {
      const Vector3& s = link.start;
      // The upper bounds are exclusive, so a start exactly on the border between two tiles belongs
      // to just one of them. MarkLinkTiles finds the same tile with floor.
      if (s.x < params->bmin[0] || s.x >= params->bmax[0] || s.z < params->bmin[2] || s.z >= params->bmax[2]) continue;
      // A flat layer has no height range: a start within a step of it is moved
      // into the range, and the tile snaps it onto its polygon.
      if (s.y < params->bmin[1] - params->walkableClimb || s.y > params->bmax[1] + params->walkableClimb) continue;
      const float y = std::clamp(s.y, params->bmin[1], params->bmax[1]);
      verts_.insert(verts_.end(), {s.x, y, s.z, link.end.x, link.end.y, link.end.z});
      radii_.push_back(link.radius);
      areas_.push_back(AreaId(link.area));
      // A link that is off still gets its connection in the tile, only with no flags, which no
      // filter accepts. ApplyLinkFlags can then switch it on without rebuilding the tile.
      flags_.push_back(link.active ? AreaFlags(AreaId(link.area)) : 0);
      dirs_.push_back(0);  // one-way
      ids_.push_back(link.id);
    }
    if (ids_.empty()) return;
    // Detour reads these arrays after this method returns, so they have to be members and not
    // locals.
    params->offMeshConVerts = verts_.data();
    params->offMeshConRad = radii_.data();
    params->offMeshConFlags = flags_.data();
    params->offMeshConAreas = areas_.data();
    params->offMeshConDir = dirs_.data();
    params->offMeshConUserID = ids_.data();
    params->offMeshConCount = static_cast<int>(ids_.size());
  }

private:
  const TiledNavMesh& owner_;
  std::vector<float> verts_, radii_;
  std::vector<unsigned short> flags_;
  std::vector<unsigned char> areas_, dirs_;
  std::vector<unsigned int> ids_;
};

struct TiledNavMesh::Detour {
  PlainCompressor compressor;
  TileAllocator allocator;
  std::unique_ptr<MeshProcess> process;
  // Declared after the compressor, allocator and process it holds pointers to, so it is destroyed
  // before them.
  std::unique_ptr<dtTileCache, DetourDeleter> cache;
  Vector3 origin{0, 0, 0};
  float tileWorldSize = 0;
  int tilesX = 0, tilesZ = 0;
  // Scratch space that the const queries write to: each plan overwrites the last one, so results
  // are copied out, and two queries on the same mesh must not run at the same time.
  mutable std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolygons);
  mutable std::vector<float> straight;
  mutable std::vector<unsigned char> straightFlags;
  mutable std::vector<dtPolyRef> straightRefs;

  void EnsureStraight(int count) const {
    if (static_cast<int>(straightFlags.size()) >= count) return;
    straight.resize(static_cast<std::size_t>(count) * 3);
    straightFlags.resize(static_cast<std::size_t>(count));
    straightRefs.resize(static_cast<std::size_t>(count));
  }
};

TiledNavMesh::TiledNavMesh() : detour_(std::make_unique<Detour>()) {
  // The process keeps a reference to this object and reads its links later, so the object must
  // stay at its address.
  detour_->process = std::make_unique<MeshProcess>(*this);
}

TiledNavMesh::~TiledNavMesh() { ReleaseMesh(); }

void TiledNavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void TiledNavMesh::DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void TiledNavMesh::DetourDeleter::operator()(dtTileCache* cache) const { dtFreeTileCache(cache); }

void TiledNavMesh::ReleaseMesh() {
  // The query holds a pointer to the mesh, so it goes first. Dirty tiles go as well, since their
  // coordinates belong to the old grid.
  query_.reset();
  navMesh_.reset();
  detour_->cache.reset();
  dirtyTiles_.clear();
}

void TiledNavMesh::Clear() {
  if (!IsBuilt()) return;
  ReleaseMesh();
  ++revision_;
}

// How far a point may lie from the mesh and still snap to it: with a radius of 0.5 and cells of
// 0.2 that is 1.0 sideways, and one agent height up or down.
Vector3 TiledNavMesh::SnapExtents() const {
  const float horizontal = std::max(settings_.agentRadius * 2, settings_.cellSize * 2);
  return {horizontal, settings_.agentHeight, horizontal};
}

// --- build

namespace {

// Rasterizes one tile (with its border) and splits it into tile cache layers.
bool BuildTileLayers(const NavMeshBuildInput& input, const std::vector<unsigned char>& triangleAreas,
                     const VoxelSizes& v, const Vector3& origin, float heightMin, float heightMax, int tx, int tz,
                     dtTileCacheCompressor& compressor, std::vector<LayerData>& out) {
  rcContext ctx(false);
  const float tileWorld = static_cast<float>(v.tileSize) * v.cs;
  const float borderWorld = static_cast<float>(v.border) * v.cs;
  float bmin[3] = {origin.x + static_cast<float>(tx) * tileWorld - borderWorld, heightMin,
                   origin.z + static_cast<float>(tz) * tileWorld - borderWorld};
  float bmax[3] = {origin.x + static_cast<float>(tx + 1) * tileWorld + borderWorld, heightMax,
                   origin.z + static_cast<float>(tz + 1) * tileWorld + borderWorld};
  // The border is added on both sides, so 48 cells with a border of 6 make a field of 60 by 60. It
  // lets the filters and the erosion see the geometry of the neighbouring tiles; without it each
  // tile edge would look like a ledge.
  const int size = v.tileSize + 2 * v.border;

  std::unique_ptr<rcHeightfield, RecastDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, v.cs, v.ch)) return false;
  bool any = false;
  for (const NavMeshBuildInput::Piece& piece : input.Pieces()) {
    if (piece.boundsMax.x < bmin[0] || piece.boundsMin.x > bmax[0] || piece.boundsMax.z < bmin[2] ||
        piece.boundsMin.z > bmax[2])
      continue;
    any = true;
    // Pieces without a walkable area are rasterized too, since their spans have to block. Indices
    // count from the piece's first vertex, and there is one area per triangle, hence firstIndex /
    // 3.
    if (!rcRasterizeTriangles(&ctx, &input.Vertices()[static_cast<std::size_t>(piece.firstVertex) * 3],
                              piece.vertexCount, &input.Indices()[static_cast<std::size_t>(piece.firstIndex)],
                              &triangleAreas[static_cast<std::size_t>(piece.firstIndex / 3)], piece.indexCount / 3,
                              *solid, v.walkableClimb))
      return false;
  }
  // A tile without geometry is no failure: it succeeds with no layers.
  if (!any) return true;
  // The order matters: low obstacles within a step become walkable first, then spans at ledges and
  // spans with too little headroom are taken out, so the first filter cannot bring those back.
  rcFilterLowHangingWalkableObstacles(&ctx, v.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, v.walkableHeight, v.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, v.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, RecastDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, v.walkableHeight, v.walkableClimb, *solid, *compact)) return false;
  solid.reset();
  // Pulls the walkable area in by the agent's radius from walls and drops, so that a path can
  // treat the agent as a point. It needs the border, or the erosion would miss walls just outside
  // the tile.
  if (!rcErodeWalkableArea(&ctx, v.walkableRadius, *compact)) return false;

  std::unique_ptr<rcHeightfieldLayerSet, RecastDeleter> layers(rcAllocHeightfieldLayerSet());
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, v.border, v.walkableHeight, *layers)) return false;
  compact.reset();

  // Layers are the floors lying above each other in a tile; those past the cap are left out of the
  // mesh.
  for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y runs along world z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores cell counts in single bytes, so a tile may be at most 255 cells wide.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    LayerData data{nullptr, 0};
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data.data,
                                             &data.size)))
      return false;
    // The data was allocated by Detour and now belongs to the caller, who must give it to the
    // cache or release it with dtFree. Layers added before a later failure stay in the list for
    // that reason.
    out.push_back(data);
  }
  return true;
}

// Walkable triangles take their piece's area; steep ones and blocking pieces none.
std::vector<unsigned char> TriangleAreas(const NavMeshBuildInput& input, float maxSlope) {
  // A triangle is walkable when its normal points up more than the cosine of the steepest slope.
  // For 45 degrees that is 0.707: a face tilted by 30 degrees has a normal.y of 0.866 and passes,
  // one tilted by 60 has 0.5 and does not. Faces that look down have a negative value, so the
  // winding of the triangles matters.
  const float walkableCos = std::cos(maxSlope * math::kDeg2Rad);
  std::vector<unsigned char> areas(input.Indices().size() / 3, RC_NULL_AREA);
  const std::vector<float>& verts = input.Vertices();
  for (const NavMeshBuildInput::Piece& piece : input.Pieces()) {
    if (piece.area == kNotWalkableArea) continue;
    for (int t = 0; t < piece.indexCount / 3; ++t) {
      const int* tri = &input.Indices()[static_cast<std::size_t>(piece.firstIndex + t * 3)];
      auto vertex = [&](int k) {
        return ToVector(&verts[static_cast<std::size_t>(piece.firstVertex + tri[k]) * 3]);
      };
      const Vector3 normal = math::Normalize(math::Cross(vertex(1) - vertex(0), vertex(2) - vertex(0)));
      if (normal.y > walkableCos) areas[static_cast<std::size_t>(piece.firstIndex / 3 + t)] = AreaId(piece.area);
    }
  }
  return areas;
}

}  // namespace

// Replaces the whole mesh. The old one is gone even when this returns false, and the revision goes
// up in both cases, so callers learn that their polygon references are dead. Links and wanted
// obstacles are kept and applied to the new mesh.
bool TiledNavMesh::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  ReleaseMesh();
  ++revision_;
  settings_ = settings;
  std::erase_if(obstacles_, [](const Obstacle& o) { return !o.wanted; });
  for (Obstacle& o : obstacles_) {
    // The reference belonged to the cache that was just released. Cleared and marked dirty, the
    // obstacle is added afresh by the Update at the end of the build.
    o.cacheRef = 0;
    o.dirty = true;
  }
  if (input.Empty()) return false;

  const VoxelSizes v = Voxels(settings_);
  const Vector3 origin = input.BoundsMin();
  const Vector3 extent = input.BoundsMax() - input.BoundsMin();
  const int cellsX = std::max(1, static_cast<int>(std::ceil(extent.x / v.cs)));
  const int cellsZ = std::max(1, static_cast<int>(std::ceil(extent.z / v.cs)));
  Detour& d = *detour_;
  d.origin = origin;
  d.tileWorldSize = static_cast<float>(v.tileSize) * v.cs;
  // Rounds up to whole tiles: 50 cells with tiles of 48 give (50 + 47) / 48 = 2 tiles, the second
  // mostly empty.
  d.tilesX = (cellsX + v.tileSize - 1) / v.tileSize;
  d.tilesZ = (cellsZ + v.tileSize - 1) / v.tileSize;

  const std::vector<unsigned char> areas = TriangleAreas(input, settings_.maxSlope);
  // Tiles rasterize independently, on several threads; their layers are then
  // taken in tile order, so the result does not depend on the threads.
  const int tileCount = d.tilesX * d.tilesZ;
  std::vector<std::vector<LayerData>> tileLayers(static_cast<std::size_t>(tileCount));
  // Holds char and not bool, because vector<bool> packs its elements into shared words and threads
  // writing neighbouring ones would race. Each thread writes only the slots of the tiles it drew
  // from the counter.
  std::vector<char> failed(static_cast<std::size_t>(tileCount), 0);
  std::atomic<int> nextTile{0};
  auto work = [&] {
    for (int i; (i = nextTile.fetch_add(1)) < tileCount;) {
      // Half a cell down: a surface on a cell boundary then rasterizes to a
      // span top exactly half a cell above it, whatever the rounding.
      if (!BuildTileLayers(input, areas, v, origin, input.BoundsMin().y - v.ch * 0.5f, input.BoundsMax().y,
                           i % d.tilesX, i / d.tilesX, d.compressor, tileLayers[static_cast<std::size_t>(i)]))
        failed[static_cast<std::size_t>(i)] = 1;
    }
  };
  const int threads = std::min(tileCount, std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8));
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread does its share too; with a single tile no helper is
  // started.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();

  std::vector<LayerData> layers;
  // Collected before failures are looked at, so that the layers of tiles that did succeed are
  // released as well.
  for (const auto& tile : tileLayers) layers.insert(layers.end(), tile.begin(), tile.end());
  auto freeLayers = [&] {
    for (LayerData& l : layers) dtFree(l.data);
  };
  if (const auto bad = std::find(failed.begin(), failed.end(), 1); bad != failed.end()) {
    freeLayers();
    const int i = static_cast<int>(bad - failed.begin());
    Log::Error("Navigation: building tile ({0}, {1}) failed; the scene has no navigation mesh", i % d.tilesX,
               i / d.tilesX);
    return false;
  }
  if (layers.empty()) {
    Log::Warning("Navigation: the navigation geometry has no walkable surface");
    return false;
  }

  // A 32-bit reference holds salt, tile and polygon, and Detour wants at least 10 bits of salt,
  // which leaves 22 for the other two. 100 layers round up to 128, so 7 bits for tiles and 15 for
  // polygons: 32768 per tile. At the limit of 14 bits, 8 remain, or 256 polygons per tile. Each
  // layer counts as a tile of its own.
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(layers.size()))));
  if (tileBits > 14) {
    freeLayers();
    Log::Error("Navigation: the level needs {0} tiles, too many for the mesh; make the tile size larger",
               static_cast<int>(layers.size()));
    return false;
  }

  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, Ptr(origin));
  cacheParams.cs = v.cs;
  cacheParams.ch = v.ch;
  cacheParams.width = v.tileSize;
  cacheParams.height = v.tileSize;
  // Voxel counts are recovered from these by truncation: keep them just above.
  cacheParams.walkableHeight = (static_cast<float>(v.walkableHeight) + 0.01f) * v.ch;
  cacheParams.walkableRadius = (static_cast<float>(v.walkableRadius) + 0.01f) * v.cs;
  cacheParams.walkableClimb = (static_cast<float>(v.walkableClimb) + 0.01f) * v.ch;
  cacheParams.maxSimplificationError = kMaxSimplificationError;
  cacheParams.maxTiles = static_cast<int>(layers.size());
  cacheParams.maxObstacles = kMaxObstacles;

  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, Ptr(origin));
  meshParams.tileWidth = d.tileWorldSize;
  meshParams.tileHeight = d.tileWorldSize;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (22 - tileBits);

  d.cache.reset(dtAllocTileCache());
  navMesh_.reset(dtAllocNavMesh());
  query_.reset(dtAllocNavMeshQuery());
  bool ok = d.cache && navMesh_ && query_ &&
            dtStatusSucceed(d.cache->init(&cacheParams, &d.allocator, &d.compressor, d.process.get())) &&
            dtStatusSucceed(navMesh_->init(&meshParams)) &&
            dtStatusSucceed(query_->init(navMesh_.get(), kMaxSearchNodes));
  for (LayerData& l : layers) {
    if (!ok) break;
    // With the FREE_DATA flag the cache releases the layer itself. Only layers it accepted are set
    // to null, so freeLayers after a failure releases the rest and nothing twice.
    ok = dtStatusSucceed(d.cache->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr));
    if (ok) l.data = nullptr;  // the cache owns it now
  }
  if (!ok) {
    freeLayers();  // those the cache did not take
    ReleaseMesh();
    Log::Error("Navigation: the navigation mesh could not be set up");
    return false;
  }
  // Up to here the cache holds layers but the mesh has no polygons. This makes them, and
  // MeshProcess adds the links on the way.
  for (int tz = 0; tz < d.tilesZ; ++tz)
    for (int tx = 0; tx < d.tilesX; ++tx) d.cache->buildNavMeshTilesAt(tx, tz, navMesh_.get());
  // Carves the obstacles that were marked dirty above, so that the mesh has them before the first
  // query.
  Update();
  return true;
}

// --- queries

void TiledNavMesh::SetUpFilter(dtQueryFilter& filter, int areaMask) {
  // A polygon passes when its flag is in the mask, so bit n of the mask allows area n. A mask of
  // -1 becomes 0xffff and allows every area; a mask of 0 allows none.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
}

std::uint32_t TiledNavMesh::FindNearestPolygon(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                                               float reach) const {
  if (!IsBuilt()) return 0;
  // The reach scales the snapping box, so 2 searches twice as far in each direction. When nothing
  // is found the result is 0 and `nearest` is left untouched.
  const Vector3 extents = SnapExtents() * reach;
  dtPolyRef ref = 0;
  float point[3];
  if (dtStatusFailed(query_->findNearestPoly(Ptr(p), Ptr(extents), &filter, &ref, point)) || !ref) return 0;
  nearest = ToVector(point);
  return ref;
}

bool TiledNavMesh::SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  // Written as a negated comparison so that NaN is turned away along with negative distances.
  if (!IsBuilt() || !(maxDistance >= 0)) return false;
  dtQueryFilter filter;
  SetUpFilter(filter, areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  NearestPointQuery nearest(*query_, Ptr(source));
  query_->queryPolygons(Ptr(source), extents, &filter, &nearest);
  if (!nearest.best) return false;
  const float distance = std::sqrt(nearest.bestDistance);
  // The query looks in a box, whose corners lie farther away than its sides: with a distance of 2
  // a point in a corner can be up to 3.46 away. This cuts the box down to a sphere.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  navMesh_->getPolyArea(nearest.best, &area);
  hit.position = ToVector(nearest.bestPoint);
  hit.distance = distance;
  hit.mask = AreaFlags(area);
  hit.hit = true;
  return true;
}

bool TiledNavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const {
  path.ClearCorners();
  path.target_ = to;
  if (!IsBuilt()) return false;
  dtQueryFilter filter;
  SetUpFilter(filter, areaMask);
  Vector3 start;
  const std::uint32_t startRef = FindNearestPolygon(from, filter, start);
  // Without a start polygon the path stays invalid, though its target is already set.
  return startRef && PlanPath(startRef, start, to, filter, path);
}

bool TiledNavMesh::PlanPath(std::uint32_t startRef, const Vector3& start, const Vector3& to,
                            const dtQueryFilter& filter, NavMeshPath& path) const {
  // Plans in two stages: findPath yields the corridor of polygons, and StraightPath pulls a line
  // through it to get the corners. Status, corridor and end are set only once both have worked, so
  // after a failure the path is still invalid and empty, apart from its target.
  path.ClearCorners();
  path.target_ = to;
  Vector3 end;
  const std::uint32_t endRef = FindNearestPolygon(to, filter, end);
  if (!startRef || !endRef) return false;
  const Detour& d = *detour_;
  int count = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, d.path.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  // The search may succeed without arriving: Detour flags a target that cannot be reached, and a
  // corridor longer than the buffer is cut off at its far end. Comparing the last polygon with the
  // target's catches the second case as well.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || d.path[static_cast<std::size_t>(count - 1)] != endRef;
  if (partial) {
    float clamped[3];
    // The corridor stops short of the target's polygon, so the end moves to the point of the last
    // polygon nearest to the target. Otherwise the corners would lead out of the corridor.
    if (dtStatusFailed(query_->closestPointOnPoly(d.path[static_cast<std::size_t>(count - 1)], Ptr(end), clamped, nullptr)))
      return false;
    end = ToVector(clamped);
  }
  StraightPath(start, end, d.path.data(), count, &path.corners_);
  if (path.corners_.empty()) return false;
  path.polygons_.assign(d.path.begin(), d.path.begin() + count);
  path.end_ = end;
  path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

float TiledNavMesh::StraightPath(const Vector3& from, const Vector3& to, const std::uint32_t* polygons, int count,
                                 std::vector<Vector3>* corners) const {
  if (corners) corners->clear();
  if (!IsBuilt() || count <= 0) return 0;
  const Detour& d = *detour_;
  // Room for two corners per polygon and a few more, so a corridor of 10 polygons gets 24.
  const int maxCorners = count * 2 + 4;
  d.EnsureStraight(maxCorners);
  int found = 0;
  if (dtStatusFailed(query_->findStraightPath(Ptr(from), Ptr(to), polygons, count, d.straight.data(),
                                              d.straightFlags.data(), d.straightRefs.data(), &found, maxCorners)))
    return 0;
  float length = 0;
  for (int i = 0; i < found; ++i) {
    const float* corner = &d.straight[static_cast<std::size_t>(i) * 3];
    // The corners are packed as three floats each, so the previous one starts three floats back. A
    // lone corner gives length 0, the same as a failure.
    if (i > 0) length += dtVdist(corner - 3, corner);
    if (corners) corners->push_back(ToVector(corner));
  }
  return length;
}

const NavMeshLinkInfo* TiledNavMesh::LinkOfPolygon(std::uint32_t polygon) const {
  if (!IsBuilt()) return nullptr;
  // Detour gives null for ordinary ground polygons. The link may also be null for a connection
  // whose link has been removed while its tile still waits for the rebuild.
  const dtOffMeshConnection* con = navMesh_->getOffMeshConnectionByRef(polygon);
  return con ? FindLink(con->userId) : nullptr;
}

// --- links

const NavMeshLinkInfo* TiledNavMesh::FindLink(std::uint32_t id) const {
  // The binary search needs the list sorted by id. It is, because ids only go up, new links are
  // appended and erasing keeps the order.
  auto it = std::lower_bound(links_.begin(), links_.end(), id, [](const NavMeshLinkInfo& l, std::uint32_t i) { return l.id < i; });
  return it != links_.end() && it->id == id ? &*it : nullptr;
}

NavMeshLinkInfo* TiledNavMesh::LinkById(std::uint32_t id) { return const_cast<NavMeshLinkInfo*>(FindLink(id)); }

// Queues the tile that holds the link's start, since that is where MeshProcess puts the
// connection; the end's tile needs no rebuild. With an origin of 0 and tiles of 9.6, a start at x
// = 20 lies in tile floor(2.08) = 2. The floor matters below the origin: a plain cast would turn
// -0.5 into tile 0 instead of -1.
void TiledNavMesh::MarkLinkTiles(const NavMeshLinkInfo& link) {
  if (!IsBuilt()) return;
  const Detour& d = *detour_;
  const int tx = static_cast<int>(std::floor((link.start.x - d.origin.x) / d.tileWorldSize));
  const int tz = static_cast<int>(std::floor((link.start.z - d.origin.z) / d.tileWorldSize));
  if (tx < 0 || tz < 0 || tx >= d.tilesX || tz >= d.tilesZ) return;
  const std::pair<int, int> tile{tx, tz};
  if (std::find(dirtyTiles_.begin(), dirtyTiles_.end(), tile) == dirtyTiles_.end()) dirtyTiles_.push_back(tile);
}

// Switches a link in the mesh as it stands, without a rebuild, so the next query sees it. The
// start's tile is searched in all its layers, because a link's start can lie within a step of more
// than one. Before a new link's tile has been built this finds nothing, and the rebuild takes the
// flags from the link itself.
void TiledNavMesh::ApplyLinkFlags(const NavMeshLinkInfo& link) {
  if (!IsBuilt()) return;
  const Detour& d = *detour_;
  const int tx = static_cast<int>(std::floor((link.start.x - d.origin.x) / d.tileWorldSize));
  const int tz = static_cast<int>(std::floor((link.start.z - d.origin.z) / d.tileWorldSize));
  const dtMeshTile* tiles[kMaxLayersPerTile];
  const dtNavMesh& mesh = *navMesh_;
  const int count = mesh.getTilesAt(tx, tz, tiles, kMaxLayersPerTile);
  const unsigned short flags = link.active ? AreaFlags(AreaId(link.area)) : 0;
  for (int t = 0; t < count; ++t) {
    for (int i = 0; i < tiles[t]->header->offMeshConCount; ++i) {
      const dtOffMeshConnection& con = tiles[t]->offMeshCons[i];
      if (con.userId == link.id) navMesh_->setPolyFlags(mesh.getPolyRefBase(tiles[t]) | con.poly, flags);
    }
  }
  ++revision_;
}

std::uint32_t TiledNavMesh::AddLink(const Vector3& start, const Vector3& end, float radius, int area, bool active) {
  NavMeshLinkInfo link{nextLinkId_++, start, end, radius, area, active};
  links_.push_back(link);
  // The link becomes usable only when Update has rebuilt this tile.
  MarkLinkTiles(link);
  return link.id;
}

void TiledNavMesh::SetLinkActive(std::uint32_t id, bool active) {
  NavMeshLinkInfo* link = LinkById(id);
  if (!link || link->active == active) return;
  // Stored before the flags are applied, because both ApplyLinkFlags and later tile rebuilds read
  // it.
  link->active = active;
  ApplyLinkFlags(*link);
}

void TiledNavMesh::MoveLink(std::uint32_t id, const Vector3& start, const Vector3& end) {
  NavMeshLinkInfo* link = LinkById(id);
  if (!link) return;
  // Marked before and after the change: the old tile has to lose the connection and the new one
  // has to gain it.
  MarkLinkTiles(*link);
  link->start = start;
  link->end = end;
  MarkLinkTiles(*link);
}

void TiledNavMesh::RemoveLink(std::uint32_t id) {
  NavMeshLinkInfo* link = LinkById(id);
  if (!link) return;
  // The connection stays in the tile until the next Update, so it is switched off at once to keep
  // new paths from using it. The tile is marked while the link can still be read; the erase comes
  // last because it makes the pointer invalid.
  link->active = false;
  ApplyLinkFlags(*link);
  MarkLinkTiles(*link);
  links_.erase(links_.begin() + (link - links_.data()));
}

// Drops only the records; a mesh that is already built keeps its connections until its tiles are
// rebuilt, so a Build should follow.
void TiledNavMesh::ClearLinks() { links_.clear(); }

// --- obstacles

std::uint32_t TiledNavMesh::AddObstacle(const NavMeshObstacleShape& shape) {
  Obstacle o;
  o.id = nextObstacleId_++;
  o.shape = shape;
  // Nothing is carved yet; the tile cache first hears of the box in SubmitObstacles.
  obstacles_.push_back(o);
  return o.id;
}

void TiledNavMesh::MoveObstacle(std::uint32_t id, const NavMeshObstacleShape& shape) {
  for (Obstacle& o : obstacles_)
    if (o.id == id && o.wanted) {
      o.shape = shape;
      o.dirty = true;
    }
}

void TiledNavMesh::RemoveObstacle(std::uint32_t id) {
  for (Obstacle& o : obstacles_)
    if (o.id == id) {
      // Only marked when the cache still holds the box, because the reference is needed to take it
      // out later. One the cache never got leaves the list right below.
      o.wanted = false;
      o.dirty = true;
    }
  std::erase_if(obstacles_, [](const Obstacle& o) { return !o.wanted && o.cacheRef == 0; });
}

// Queues the tile cache requests of changed obstacles; what does not fit in
// the cache's request queue waits for the next Update.
bool TiledNavMesh::SubmitObstacles() {
  dtTileCache& cache = *detour_->cache;
  bool submitted = false;
  for (Obstacle& o : obstacles_) {
    if (!o.dirty) continue;
    if (o.cacheRef) {
      // Breaking off leaves the obstacle dirty, so the next Update starts with it again. A move is
      // a removal followed by an add: if only the removal fits in the queue, cacheRef is already 0
      // and the next try goes straight to the add.
      if (dtStatusFailed(cache.removeObstacle(o.cacheRef))) break;
      o.cacheRef = 0;
      submitted = true;
    }
    if (o.wanted) {
      dtObstacleRef ref = 0;
      // An oriented box goes in as center, half sizes and angle in radians, the other as its two
      // corners. The corners are temporaries that live until the call ends, which is enough
      // because the cache copies them.
      const dtStatus status =
          o.shape.oriented
              ? cache.addBoxObstacle(Ptr(o.shape.center), Ptr(o.shape.halfExtents), o.shape.yawDegrees * math::kDeg2Rad, &ref)
              : cache.addBoxObstacle(Ptr(o.shape.center - o.shape.halfExtents), Ptr(o.shape.center + o.shape.halfExtents), &ref);
      if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
      // Any other failure means the cache has no slot left. The obstacle still counts as handled,
      // so the error is not repeated in each Update; it is tried again when it moves or the mesh
      // is built anew.
      if (dtStatusFailed(status)) {
        Log::Error("Navigation: more than {0} obstacles; an obstacle does not carve", kMaxObstacles);
      } else {
        o.cacheRef = ref;
        submitted = true;
      }
    }
    o.dirty = false;
  }
  std::erase_if(obstacles_, [](const Obstacle& o) { return !o.wanted && !o.dirty && o.cacheRef == 0; });
  return submitted;
}

bool TiledNavMesh::Update() {
  if (!IsBuilt()) return false;
  bool rebuilt = false;
  if (SubmitObstacles()) {
    bool upToDate = false;
    // Each call takes in the waiting requests if no tiles are pending and then rebuilds at most
    // one tile, so it is repeated until the cache reports that it is done. The cap bounds the time
    // one Update can take.
    for (int i = 0; i < kMaxTileUpdates && !upToDate; ++i) detour_->cache->update(0, navMesh_.get(), &upToDate);
    rebuilt = true;
  }
  // The list is emptied before the loop, so each marked tile is rebuilt once. These rebuilds come
  // after the obstacle requests and start from the stored layers, so they carve the obstacles
  // again along with adding the links.
  for (const auto& [tx, tz] : std::exchange(dirtyTiles_, {})) {
    detour_->cache->buildNavMeshTilesAt(tx, tz, navMesh_.get());
    rebuilt = true;
  }
  // One step for the whole Update, however many tiles were rebuilt.
  if (rebuilt) ++revision_;
  return rebuilt;
}

}  // namespace engine
