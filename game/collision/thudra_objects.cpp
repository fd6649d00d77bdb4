/*
 * Answers contact queries about a surface: its materials, its velocity at a point and the point in
 * the surface's own frame. Single-material objects reply from a composition cached when the
 * material is set. Rigid bodies add a wrapper that is read either live or from values cached per
 * physics step, and child colliders pass motion queries to their parent body. A terrain maps the
 * point to a cell of a cached weight grid and reads the layer weights there. That grid and the
 * composition buffer are filled by RefreshCachedAlphamaps, which has to run before terrain queries
 * can find any weights.
 */
#include "game/collision/thudra_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/collision/extensions.h"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------- base

VelocityData ThudraObjectBase::GetVelocityDataAtPoint(const Vector3&) { return {}; }

Vector3 ThudraObjectBase::GetContactPointRelativePosition(const Vector3& point) {
  return transform().InverseTransformPoint(point);
}

// ---------------------------------------------------------------- single material

void ThudraObjectSingleMaterial::OnCreate() { SetMaterial(_material.Get()); }

void ThudraObjectSingleMaterial::SetMaterial(ThudraMaterialBase* material) {
  _material = material;
  hasMaterial = material != nullptr;
  // A null material leaves the old entry in the cache; the hasMaterial test in
  // GetMaterialCompositionNonAlloc keeps that entry from being handed out.
  if (hasMaterial) cachedMaterialTypeComposition = material->GetSingleMaterialComposition();
}

int ThudraObjectSingleMaterial::GetMaterialCompositionNonAlloc(const Vector3&,
                                                               std::span<ThudraMaterialComposition> results) {
  if (!hasMaterial || !_material) {
    engine::Log::Error("Cannot get material composition for ThudraObjectSingleMaterial {0} because it has no Material.",
                       gameObject().Name());
    return 0;
  }
  // An empty buffer yields 0 without an error, and a larger one still receives a single entry.
  std::size_t n = std::min<std::size_t>(results.size(), 1);
  for (std::size_t i = 0; i < n; ++i) results[i] = cachedMaterialTypeComposition[i];
  return static_cast<int>(n);
}

IThudraMaterial* ThudraObjectSingleMaterial::GetPrimaryMaterial(const Vector3&) { return GetPrimaryMaterial(); }

IThudraMaterial* ThudraObjectSingleMaterial::GetPrimaryMaterial() {
  if (ThudraMaterialBase* material = hasMaterial ? _material.Get() : nullptr) return material;
  engine::Log::Error("ThudraObjectSingleMaterial {0} has no Material.", gameObject().Name());
  return nullptr;
}

// ---------------------------------------------------------------- rigid bodies

void ThudraObjectRigidbodyBase::OnCreate() {
  ThudraObjectSingleMaterial::OnCreate();
  // Until this runs Rigidbody() is null, velocity queries report a still surface and relative
  // positions are measured from the transform's position.
  _rigidbody.emplace(gameObject());
}

VelocityData ThudraObjectRigidbodyBase::GetVelocityDataAtPoint(const Vector3& point) {
  if (!_rigidbody) return {};
  return _live ? _rigidbody->GetCurrentVelocityData(point) : _rigidbody->GetVelocityData(point);
}

Vector3 ThudraObjectRigidbodyBase::GetContactPointRelativePosition(const Vector3& point) {
  Vector3 center = !_rigidbody ? transform().Position()
                   : _live     ? _rigidbody->CurrentWorldCenterOfMass()
                               : _rigidbody->WorldCenterOfMass;
  // Subtract first, then undo the rotation. For a body turned 180 degrees about y with its centre
  // at (1,0,0), the point (3,0,0) gives the offset (2,0,0) and the result (-2,0,0).
  return engine::math::Inverse(transform().Rotation()) * (point - center);
}

void ThudraObjectRigidbody::FixedUpdate() {
  // Refreshes the values that the non-live branch of the queries reads; the live kind has no such
  // step.
  if (ThudraRigidbodyWrapper* wrapper = Rigidbody()) wrapper->StepUpdate();
}

void ThudraObjectRigidbodyChild::OnCreate() {
  ThudraObjectSingleMaterial::OnCreate();
  RefreshParent();
}

void ThudraObjectRigidbodyChild::SetParent(ThudraObjectRigidbody* p) {
  parent = p;
  hasParent = p != nullptr;
}

void ThudraObjectRigidbodyChild::RefreshParent() { SetParent(GetComponentInParent<ThudraObjectRigidbody>(true)); }

ThudraObjectRigidbody* ThudraObjectRigidbodyChild::CheckedParent() const {
  // The flag and the reference must both hold, so a set flag with an empty reference also ends in
  // the logged error.
  ThudraObjectRigidbody* p = hasParent ? parent.Get() : nullptr;
  if (!p) engine::Log::Error("ThudraObjectRigidbodyChild {0} has no ThudraObjectRigidbody parent.", gameObject().Name());
  return p;
}

VelocityData ThudraObjectRigidbodyChild::GetVelocityDataAtPoint(const Vector3& point) {
  ThudraObjectRigidbody* p = CheckedParent();
  return p ? p->GetVelocityDataAtPoint(point) : VelocityData{};
}

Vector3 ThudraObjectRigidbodyChild::GetContactPointRelativePosition(const Vector3& point) {
  ThudraObjectRigidbody* p = CheckedParent();
  return p ? p->GetContactPointRelativePosition(point) : point;
}

// ---------------------------------------------------------------- terrain

void ThudraTerrain::Awake() {
  // Must come before the refresh: TerrainData() tests this flag and would otherwise return null
  // even with a terrain assigned.
  hasTerrain = _terrain.Get() != nullptr;
  RefreshCachedAlphamaps();
  if (const engine::TerrainData* data = TerrainData();
      data && static_cast<int>(_terrainMaterials.size()) != data->AlphamapLayers())
    engine::Log::Error("ThudraTerrain {0} has {1} materials for {2} terrain layers; missing layers have no material",
                       gameObject().Name(), _terrainMaterials.size(), data->AlphamapLayers());
}

// Changes only the reference and its flag. The weight grid and composition buffer keep their
// earlier contents until RefreshCachedAlphamaps is called.
void ThudraTerrain::SetTerrain(engine::Terrain* terrain) {
  _terrain = terrain;
  hasTerrain = terrain != nullptr;
}

const engine::TerrainData* ThudraTerrain::TerrainData() const {
  engine::Terrain* terrain = hasTerrain ? _terrain.Get() : nullptr;
  return terrain ? &terrain->GetTerrainData() : nullptr;
}

const engine::TerrainData* ThudraTerrain::CheckedData(const char* operation) const {
  const engine::TerrainData* data = TerrainData();
  if (!data)
    engine::Log::Error("Cannot {0} for ThudraTerrain {1} because it has no TerrainData.", operation, gameObject().Name());
  return data;
}

void ThudraTerrain::RefreshCachedAlphamaps() {
  const engine::TerrainData* data = CheckedData("refresh cached alphamaps");
  if (!data) return;
  int resolution = std::max(data->alphamapResolution, 0);
  // The same resolution is asked for on both axes, which lets CellOf use the grid's height for x
  // as well as z.
  cachedAlphamaps = data->GetAlphamaps(0, 0, resolution, resolution);
  // Sized here, one slot per layer, so that composition queries can reuse it without allocating.
  // Since it is a member, each query overwrites the working data of the one before.
  compositionBuffer.assign(static_cast<std::size_t>(data->AlphamapLayers()), ThudraMaterialComposition{});
}

void ThudraTerrain::SyncTerrainLayersAndMaterialsList() {
  const engine::TerrainData* data = CheckedData("sync terrain layers and materials");
  if (!data) return;
  _terrainMaterials.resize(static_cast<std::size_t>(data->AlphamapLayers()));
}

IThudraMaterial* ThudraTerrain::LayerMaterial(int layer) const {
  // A negative layer becomes a huge unsigned value, so this one bound check turns both bad
  // directions into null.
  std::size_t k = static_cast<std::size_t>(layer);
  return k < _terrainMaterials.size() ? _terrainMaterials[k].Get() : nullptr;
}

void ThudraTerrain::CellOf(const Vector3& point, int& x, int& z) const {
  // Callers must have checked that the data exists, because it is dereferenced here untested.
  const engine::TerrainData& data = *TerrainData();
  Vector3 corner = _terrain->GetPosition();
  int last = cachedAlphamaps.height - 1;
  auto cell = [last](float offset, float size) {
    // On a side of 100 units with 512 cells, offset 50 gives cell 256. Offset 100 gives 512, which
    // the clamp lowers to 511, and offset -3 gives -15 after truncation, which it raises to 0.
    double c = static_cast<double>(offset) / static_cast<double>(size) * static_cast<double>(last + 1);
    if (!std::isfinite(c)) c = 0;  // a terrain of zero size
    return static_cast<int>(std::clamp(std::trunc(c), 0.0, static_cast<double>(std::max(last, 0))));
  };
  x = cell(point.x - corner.x, data.size.x);
  z = cell(point.z - corner.z, data.size.z);
}

int ThudraTerrain::GetMaterialCompositionNonAlloc(const Vector3& point, std::span<ThudraMaterialComposition> results) {
  if (!CheckedData("get material composition")) return 0;
  int x = 0, z = 0;
  CellOf(point, x, z);
  std::size_t layers = compositionBuffer.size();
  std::size_t n = std::min(results.size(), layers);
  // The grid must have as many layers as the buffer has slots, or reading layer k could run past
  // the cell's weights; on a mismatch all weights count as 0.
  bool hasCell = cachedAlphamaps.height > 0 && cachedAlphamaps.width > 0 &&
                 static_cast<std::size_t>(cachedAlphamaps.layers) == layers;
  for (ThudraMaterialComposition& entry : compositionBuffer) entry = {};
  // Layers that share a material merge into the entry of their first layer.
  float sum = 0;
  for (std::size_t k = 0; k < layers; ++k) {
    IThudraMaterial* m = LayerMaterial(static_cast<int>(k));
    float w = hasCell ? cachedAlphamaps.At(z, x, static_cast<int>(k)) : 0.0f;
    // With layers A 0.25, B 0.25, A 0.5 the slots become A 0.75, B 0.25 and one blank. A layer
    // without a material matches the first blank slot, at k or before it, so its weight gathers
    // there under a null material and no later layer overwrites it.
    int i = Extensions::IndexOf(std::span<const ThudraMaterialComposition>(compositionBuffer),
                                [m](const ThudraMaterialComposition& e) { return e.Material == m; });
    if (i < 0) compositionBuffer[k] = {m, w};
    else compositionBuffer[static_cast<std::size_t>(i)].CompositionValue += w;
    if (k < n) sum += w;
  }
  // Largest share first; insertion sort keeps equal shares in layer order and allocates nothing.
  for (std::size_t i = 1; i < layers; ++i)
    for (std::size_t j = i; j > 0 && compositionBuffer[j - 1].CompositionValue < compositionBuffer[j].CompositionValue; --j)
      std::swap(compositionBuffer[j - 1], compositionBuffer[j]);
  for (std::size_t j = 0; j < n; ++j) {
    ThudraMaterialComposition entry = compositionBuffer[j];
    // An unpainted cell gives every share 0 rather than 0 / 0.
    entry.CompositionValue = sum > 0 ? std::clamp(entry.CompositionValue / sum, 0.0f, 1.0f) : 0.0f;
    results[j] = entry;
  }
  // This counts layers up to the buffer's size, not distinct materials, so callers must expect
  // entries with a null material or a zero share.
  return static_cast<int>(n);
}

IThudraMaterial* ThudraTerrain::GetPrimaryMaterial(const Vector3& point) {
  if (!CheckedData("get primary material")) return nullptr;
  if (cachedAlphamaps.height <= 0 || cachedAlphamaps.width <= 0) return nullptr;
  int x = 0, z = 0;
  CellOf(point, x, z);
  // Starting at 0 with a strict comparison means an unpainted cell gives null and a tie goes to
  // the lower layer. Layers are not merged here: with A 0.3, B 0.4, A 0.3 the answer is B,
  // although the composition query ranks A first with 0.6.
  float best = 0;
  int bestLayer = -1;
  for (int k = 0; k < cachedAlphamaps.layers; ++k) {
    float w = cachedAlphamaps.At(z, x, k);
    if (w > best) {
      best = w;
      bestLayer = k;
    }
  }
  return bestLayer < 0 ? nullptr : LayerMaterial(bestLayer);
}

IThudraMaterial* ThudraTerrain::GetPrimaryMaterial() {
  return _terrainMaterials.empty() ? nullptr : _terrainMaterials.front().Get();
}

}  // namespace game
