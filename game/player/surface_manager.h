#pragma once
// SurfaceManager: the surface table. It tells which surface lies below a
// transform, along a ray, at a hit or at a collision: first by the collision
// package's material mapped to the collider's physic material, then for readable
// mesh colliders by the texture and texture coordinate under the hit, and
// otherwise the common surface.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/physics/physics_types.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/collision/custom_surface_tags.h"
#include "game/collision/thudra_material.h"
#include "game/player/surface_data.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine

namespace game {

class SurfaceManager : public engine::Asset, public ICustomSurfaceTags {
public:
  static constexpr float kRayLength = 25;

  SurfaceData* CommonSurface() const { return _commonSurface.Get(); }

  // The surface straight below the transform's position.
  SurfaceData* GetDownSurface(const engine::Transform& transform);
  // The surface along a ray.
  SurfaceData* GetSurface(const engine::Vector3& origin, const engine::Vector3& direction);
  // The surface of a hit (the common surface when it has no collider).
  SurfaceData* GetSurface(const engine::RaycastHit& hit);
  // The surface whose collision material is the one mapped to the collider's physic material.
  SurfaceData* GetSurfaceDataByTagMask(const engine::Collider* collider);
  // The collision package's tag set of the surface at the collision's first contact.
  ThudraTagMask GetThudraTagMask(const engine::Collision& collision) override;
  // Whether the surface claims the texture at the texture coordinate.
  static bool CheckSpotSurface(const SurfaceData& surface, const engine::Texture* texture, const engine::Vector2& uv);

  // The last collision probe, kept for drawing.
  engine::Vector3 point1{0, 0, 0}, point2{0, 0, 0};

  template <class V>
  void Fields(V& v) {
    v("_surfaces", _surfaces);
    v("_commonSurface", _commonSurface);
    v("_layerMask", _layerMask);
    v("_surfacesTags", _surfacesTags);
    v("_debugMode", _debugMode);
  }

  // For tests and tools that build tables in code.
  std::vector<engine::Ref<SurfaceData>>& Surfaces() { return _surfaces; }
  void SetCommonSurface(SurfaceData* s) { _commonSurface = s; }
  void SetLayerMask(std::uint32_t mask) { _layerMask = mask; }
  engine::OrderedMap<engine::Ref<SurfaceData>, engine::Ref<ThudraMaterial>>& SurfacesTags() { return _surfacesTags; }
  void SetDebugMode(bool on) { _debugMode = on; }

private:
  SurfaceData* SurfaceAlong(const engine::Vector3& origin, const engine::Vector3& direction, std::uint32_t mask);
  SurfaceData* SurfaceByTexture(const engine::RaycastHit& hit);
  void Debug(const SurfaceData* surface) const;

  std::vector<engine::Ref<SurfaceData>> _surfaces;
  engine::Ref<SurfaceData> _commonSurface;
  std::uint32_t _layerMask = 0xFFFFFFFFu;
  engine::OrderedMap<engine::Ref<SurfaceData>, engine::Ref<ThudraMaterial>> _surfacesTags;
  bool _debugMode = false;
};

}  // namespace game
