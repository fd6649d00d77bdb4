/*
 * Resolves rays, hits and collisions to a SurfaceData. Both ray queries go through SurfaceAlong,
 * and a hit is looked up by collision material first and by texture second. GetThudraTagMask casts
 * its own ray at the contact to obtain such a hit, then turns the surface into tags through
 * _surfacesTags, the same table the material lookup searches in the other direction. The common
 * surface is the fallback at every stage.
 */
#include "game/player/surface_manager.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/collision/thudra_manager.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
std::string SurfaceName(const SurfaceData* surface) { return surface ? surface->Name() : std::string("(none)"); }
}  // namespace

SurfaceData* SurfaceManager::GetDownSurface(const engine::Transform& transform) {
  return SurfaceAlong(transform.Position(), engine::math::kDown, _layerMask);
}

SurfaceData* SurfaceManager::GetSurface(const Vector3& origin, const Vector3& direction) {
  return SurfaceAlong(origin, direction, _layerMask);
}

SurfaceData* SurfaceManager::SurfaceAlong(const Vector3& origin, const Vector3& direction, std::uint32_t mask) {
  engine::RaycastHit hit;
  // A ray that meets nothing within kRayLength (25 units) yields the common surface.
  SurfaceData* surface = engine::Physics::Raycast(origin, direction, hit, kRayLength, mask) ? GetSurface(hit)
                                                                                           : CommonSurface();
  Debug(surface);
  return surface;
}

SurfaceData* SurfaceManager::GetSurface(const engine::RaycastHit& hit) {
  if (!hit.collider) return CommonSurface();
  SurfaceData* byMaterial = GetSurfaceDataByTagMask(hit.collider);
  // The common surface doubles as the "no match" answer, so a collider mapped to the common
  // surface itself also goes on to the texture test.
  if (byMaterial != CommonSurface()) return byMaterial;
  return SurfaceByTexture(hit);
}

SurfaceData* SurfaceManager::SurfaceByTexture(const engine::RaycastHit& hit) {
  auto* meshCollider = dynamic_cast<engine::MeshCollider*>(hit.collider);
  if (!meshCollider) return CommonSurface();
  auto* renderer = meshCollider->GetComponent<engine::MeshRenderer>();
  engine::Mesh* mesh = meshCollider->SharedMesh();
  if (!renderer || !mesh) return CommonSurface();
  if (!mesh->IsReadable()) {
    if (_debugMode) engine::Log::Warning("Mesh Read/Write enable is FALSE");
    return CommonSurface();
  }
  // The sub-mesh that holds the hit triangle's three indices in the same order.
  const std::vector<int>& all = mesh->Triangles();
  std::size_t t = static_cast<std::size_t>(hit.triangleIndex);
  // The sign is tested on the original index because the cast above turns a negative one into a
  // huge number. Triangle 4 uses entries 12 to 14, so the list must hold at least 15.
  if (hit.triangleIndex < 0 || 3 * t + 2 >= all.size()) return CommonSurface();
  int a = all[3 * t], b = all[3 * t + 1], c = all[3 * t + 2];
  int subMesh = -1;
  // The second condition ends the outer loop once the inner one has found the triangle; if several
  // sub-meshes contain it, the first is taken.
  for (int s = 0; s < mesh->SubMeshCount() && subMesh < 0; ++s) {
    const std::vector<int>& list = mesh->GetTriangles(s);
    for (std::size_t i = 0; i + 2 < list.size(); i += 3)
      if (list[i] == a && list[i + 1] == b && list[i + 2] == c) {
        subMesh = s;
        break;
      }
  }
  if (subMesh < 0) return CommonSurface();
  // The sub-mesh number serves as the index of the renderer's material.
  engine::Material* material = renderer->SharedMaterial(subMesh);
  engine::Texture* texture = material ? material->MainTexture() : nullptr;
  // List order decides when several surfaces claim the same spot: the first one wins.
  for (const auto& surface : _surfaces)
    if (surface && CheckSpotSurface(*surface, texture, hit.textureCoord)) return surface.Get();
  return CommonSurface();
}

bool SurfaceManager::CheckSpotSurface(const SurfaceData& surface, const engine::Texture* texture, const Vector2& uv) {
  if (!texture) return false;
  for (const TextureRects& entry : surface.GetTextureRects()) {
    // Textures are compared by identity, so an equal-looking copy of the texture does not match.
    if (entry.OriginalTexture.Get() != texture) continue;
    if (entry.NoAtlas) return true;
    for (const engine::Rect& r : entry.Rects)
      if (r.Contains(uv)) return true;
  }
  return false;
}

SurfaceData* SurfaceManager::GetSurfaceDataByTagMask(const engine::Collider* collider) {
  ThudraMaterialBase* mapped = nullptr;
  // A collider without a mapped material ends here with the common surface, which sends GetSurface
  // on to the texture test.
  if (!collider || !ThudraManagerInstance::TryGetThudraMaterialFromMapping(*collider, mapped)) return CommonSurface();
  SurfaceData* result = CommonSurface();
  // Every matching entry replaces the result: the last match wins.
  for (const auto& [surface, material] : _surfacesTags)
    if (material.Get() == mapped) result = surface.Get();
  return result;
}

ThudraTagMask SurfaceManager::GetThudraTagMask(const engine::Collision& collision) {
  SurfaceData* surface = CommonSurface();
  if (collision.ContactCount() > 0) {
    const engine::ContactPoint& contact = collision.GetContact(0);
    // Starts slightly off the surface along the normal, so that the ray back along it crosses the
    // surface instead of beginning on it.
    Vector3 start = contact.point + contact.normal * 0.05f;
    int push = engine::LayerMask::NameToLayer("Push");
    // A negative layer number means the layer does not exist, and shifting by it would be
    // undefined. If the number were 8, the mask would be 0xFFFFFEFF, every layer but that one.
    // _layerMask plays no part in this probe.
    std::uint32_t mask = push < 0 ? engine::Physics::kAllLayers : ~(1u << push);
    engine::RaycastHit hit;
    // On a miss the common surface set above stays in place.
    if (engine::Physics::Raycast(start, -contact.normal, hit, kRayLength, mask)) surface = GetSurface(hit);
    if (_debugMode) {
      point1 = start;
      // The kept segment is only 0.2 long for drawing, while the ray itself reaches kRayLength.
      point2 = start - contact.normal * 0.2f;
    }
  }
  const engine::Ref<ThudraMaterial>* entry = _surfacesTags.TryGet(engine::Ref<SurfaceData>(surface));
  // Falls back both when the surface has no entry and when its entry holds an empty material
  // reference.
  if (!entry || !*entry) entry = _surfacesTags.TryGet(_commonSurface);
  if (!entry || !*entry) {
    engine::Log::Error("SurfaceManager {0}: neither surface {1} nor the common surface has a collision material", Name(),
                       SurfaceName(surface));
    return {};
  }
  if (_debugMode) engine::Log::Info("{0}, thudra tag = {1}", SurfaceName(surface), (*entry)->Name());
  return (*entry)->MaterialTagsMask();
}

void SurfaceManager::Debug(const SurfaceData* surface) const {
  if (_debugMode) engine::Log::Info("{0}", SurfaceName(surface));
}

}  // namespace game
