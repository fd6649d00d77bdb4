#pragma once
// Physics objects of the collision package: components on physical scene
// objects that tell which material is at a point of their surface, how much of
// each material is there (a terrain blends several), and how fast the surface
// moves at a point. Each computes its cached data when it awakes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/terrain.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/collision/interaction_data.h"
#include "game/collision/thudra_material.h"
#include "game/collision/thudra_rigidbody_wrapper.h"

namespace game {

class IThudraObject {
public:
  virtual ~IThudraObject() = default;
  // The priority of the pooled objects its results request.
  virtual std::int32_t Priority() const = 0;
  virtual engine::GameObject& SceneObject() const = 0;
  // Writes (material, share) entries for the point and returns their count.
  virtual int GetMaterialCompositionNonAlloc(const engine::Vector3& point,
                                             std::span<ThudraMaterialComposition> results) = 0;
  virtual IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) = 0;
  virtual IThudraMaterial* GetPrimaryMaterial() = 0;
  virtual VelocityData GetVelocityDataAtPoint(const engine::Vector3& point) = 0;
  virtual engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) = 0;
};

struct InteractionResultExtensions {
  // The priority of the pooled objects a result requests: the record's override
  // when present, else the physics object's priority, else 0.
  static std::int32_t GetPriority(const std::optional<std::int32_t>& priorityOverride, const IThudraObject* parent) {
    return priorityOverride ? *priorityOverride : parent ? parent->Priority() : 0;
  }
};

class ThudraObjectBase : public engine::Component, public IThudraObject {
public:
  std::int32_t Priority() const override { return _priority; }
  void SetPriority(std::int32_t priority) { _priority = priority; }
  engine::GameObject& SceneObject() const override { return gameObject(); }
  // A still surface.
  VelocityData GetVelocityDataAtPoint(const engine::Vector3& point) override;
  // The point in the object's local frame.
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

  template <class V>
  void Fields(V& v) {
    v("_priority", _priority);
  }

protected:
  ThudraObjectBase() = default;

private:
  std::int32_t _priority = 0;
};

// One material over the whole surface.
class ThudraObjectSingleMaterial : public ThudraObjectBase {
public:
  ThudraMaterialBase* Material() const { return _material.Get(); }
  void SetMaterial(ThudraMaterialBase* material);

  int GetMaterialCompositionNonAlloc(const engine::Vector3& point, std::span<ThudraMaterialComposition> results) override;
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) override;
  IThudraMaterial* GetPrimaryMaterial() override;

  template <class V>
  void Fields(V& v) {
    ThudraObjectBase::Fields(v);
    v("_material", _material);
  }

protected:
  void Awake() override { OnCreate(); }
  // Caches the single-material composition; the kinds below extend it.
  virtual void OnCreate();

private:
  engine::Ref<ThudraMaterialBase> _material;
  std::array<ThudraMaterialComposition, 1> cachedMaterialTypeComposition{};
  bool hasMaterial = false;
};

// A rigid body's surface: velocities from the body on the object or above it.
class ThudraObjectRigidbodyBase : public ThudraObjectSingleMaterial {
public:
  ThudraRigidbodyWrapper* Rigidbody() { return _rigidbody ? &*_rigidbody : nullptr; }
  VelocityData GetVelocityDataAtPoint(const engine::Vector3& point) override;
  // The point relative to the body's centre of mass, in the body's rotation.
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

protected:
  // `live`: read the body at every call instead of the values cached at the step's start.
  explicit ThudraObjectRigidbodyBase(bool live) : _live(live) {}
  void OnCreate() override;

private:
  bool _live;
  std::optional<ThudraRigidbodyWrapper> _rigidbody;
};

// A rigid body: velocities cached once per physics step, before the step runs.
class ThudraObjectRigidbody : public ThudraObjectRigidbodyBase {
public:
  ThudraObjectRigidbody() : ThudraObjectRigidbodyBase(false) {}

protected:
  void FixedUpdate() override;
};

// A rigid body read live at every contact instead of cached.
class ThudraObjectRigidbodyCheap : public ThudraObjectRigidbodyBase {
public:
  ThudraObjectRigidbodyCheap() : ThudraObjectRigidbodyBase(true) {}
};

// A collider part of a compound body: its velocities are the body's object's.
class ThudraObjectRigidbodyChild : public ThudraObjectSingleMaterial {
public:
  ThudraObjectRigidbody* Parent() const { return parent.Get(); }
  void SetParent(ThudraObjectRigidbody* p);
  // Parent := the first ThudraObjectRigidbody on this object or its parents.
  void RefreshParent();
  VelocityData GetVelocityDataAtPoint(const engine::Vector3& point) override;
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

protected:
  void OnCreate() override;

private:
  // The parent, or null after logging that there is none.
  ThudraObjectRigidbody* CheckedParent() const;
  engine::Ref<ThudraObjectRigidbody> parent;
  bool hasParent = false;
};

// A painted terrain: one material per terrain layer; the layers' weights at a
// point give the composition, the heaviest layer the primary material.
class ThudraTerrain : public ThudraObjectBase {
public:
  engine::Terrain* Terrain() const { return _terrain.Get(); }
  void SetTerrain(engine::Terrain* terrain);
  // The terrain's data; null without a terrain.
  const engine::TerrainData* TerrainData() const;
  std::vector<engine::Ref<ThudraMaterialBase>>& TerrainMaterials() { return _terrainMaterials; }

  // Reads the whole weight grid again (after the painting changed).
  void RefreshCachedAlphamaps();
  // Makes the material list as long as the terrain's layer list (empty entries
  // appended at the end, or entries removed from it).
  void SyncTerrainLayersAndMaterialsList();

  int GetMaterialCompositionNonAlloc(const engine::Vector3& point, std::span<ThudraMaterialComposition> results) override;
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) override;
  // The first layer's material.
  IThudraMaterial* GetPrimaryMaterial() override;

  template <class V>
  void Fields(V& v) {
    ThudraObjectBase::Fields(v);
    v("_terrain", _terrain);
    v("_terrainMaterials", _terrainMaterials);
  }

protected:
  void Awake() override;

private:
  // The terrain's data; null after logging that `operation` needs it.
  const engine::TerrainData* CheckedData(const char* operation) const;
  // The alphamap cell of a world point; points beyond the edges read the border cell.
  void CellOf(const engine::Vector3& point, int& x, int& z) const;
  IThudraMaterial* LayerMaterial(int layer) const;

  engine::Ref<engine::Terrain> _terrain;
  std::vector<engine::Ref<ThudraMaterialBase>> _terrainMaterials;
  engine::AlphamapGrid cachedAlphamaps;
  std::vector<ThudraMaterialComposition> compositionBuffer;
  bool hasTerrain = false;
};

}  // namespace game
