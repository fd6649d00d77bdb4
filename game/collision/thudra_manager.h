#pragma once
// ThudraManager: the collision package's one service. Triggers hand it records
// with the physics object of their own side; it asks that object's material for
// results, processes one-shot results at once and keeps continuous results
// (slides, rolls) in a fixed number of slots while they are refreshed every
// physics step. It counts the admitted trigger calls of each physics step for
// the triggers' limit, maps physic materials to package materials and owns the
// pools of plain results. ThudraManagerInstance is the registry of the active
// manager; its static calls act on it, making a default one when none exists.
//
// The result and composition buffers are shared by every trigger and material
// and are valid only while one record is processed.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics_material_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/collision/interaction_data.h"
#include "game/collision/interaction_results.h"
#include "game/collision/thudra_material.h"

namespace game {

class IThudraObject;

struct ThudraPhysicMaterialMapping {
  engine::Ref<engine::PhysicMaterial> PhysicMaterial;
  engine::Ref<ThudraMaterialBase> ThudraMaterial;

  template <class V>
  void Fields(V& v) {
    v("PhysicMaterial", PhysicMaterial);
    v("ThudraMaterial", ThudraMaterial);
  }
};

struct ThudraPhysicsMaterial2DMapping {
  engine::Ref<engine::PhysicsMaterial2D> PhysicsMaterial2D;
  engine::Ref<ThudraMaterialBase> ThudraMaterial;

  template <class V>
  void Fields(V& v) {
    v("PhysicsMaterial2D", PhysicsMaterial2D);
    v("ThudraMaterial", ThudraMaterial);
  }
};

class ThudraManager : public engine::Component {
public:
  bool UseMaterialMapping() const { return _usePhysicMaterialMapping; }
  void SetUseMaterialMapping(bool use) { _usePhysicMaterialMapping = use; }
  int PhysicsInteractionsLimit() const { return _physicsInteractionsLimit; }
  void SetPhysicsInteractionsLimit(int limit) { _physicsInteractionsLimit = limit; }
  std::span<IInteractionResult*> InteractionResultBuffer() { return _interactionResultBuffer; }
  std::span<ThudraMaterialComposition> MaterialCompositionBuffer() { return _materialCompositionBuffer; }
  int CurrentActiveContinuousInteractionCount() const { return currentActiveContinuousInteractionCount; }
  int PhysicsInteractionsCounter() const { return physicsInteractionsCounter; }

  std::vector<ThudraPhysicMaterialMapping>& PhysicMaterialMap() { return _physicMaterialMap; }
  std::vector<ThudraPhysicsMaterial2DMapping>& PhysicsMaterial2DMap() { return _physicsMaterial2DMap; }

  // Allocates the buffers and slots at their configured lengths (releasing any
  // live continuous result) and builds the material map from the 3D rows, then
  // the 2D rows: the first row of a physic material wins.
  void Initialize();

  // True when the limit is above 0 and this step's count is greater than it.
  bool HasReachedPhysicsInteractionsLimit() const {
    return _physicsInteractionsLimit > 0 && physicsInteractionsCounter > _physicsInteractionsLimit;
  }
  void IncrementPhysicsInteractionsLimit() { ++physicsInteractionsCounter; }
  bool HasReachedContinuousInteractionLimit() const {
    return currentActiveContinuousInteractionCount >= static_cast<int>(activeContinuousInteractionResults.size());
  }
  bool HasActiveContinuousInteractionWithKey(std::int64_t key) const;

  // False (and no material) when the mapping is off or the collider has no
  // shared physic material; otherwise whether the material's id is mapped.
  bool TryGetThudraMaterialFromMapping(const engine::Collider& collider, ThudraMaterialBase*& material) const;
  bool TryGetThudraMaterialFromMapping(const engine::Collider2D& collider, ThudraMaterialBase*& material) const;
  bool TryGetThudraMaterialFromMapping(std::int32_t physicMaterialId, ThudraMaterialBase*& material) const;

  // One-shot processing: every result the material makes is processed.
  void ProcessInteraction(const InteractionData& record, IThudraMaterial* material, IThudraObject* parent);
  // Continuous processing: continuous results go to the slots, others are processed.
  void ProcessContinuousInteraction(const InteractionData& record, IThudraMaterial* material, IThudraObject* parent);
  void ProcessContinuousInteraction(const InteractionData& record, IThudraObject& parent);
  // Refreshes the live result of the same key (and disposes the newer one), or
  // gives the result a free slot and processes it; with every slot taken the
  // result is disposed.
  void AddOrUpdateContinuousInteractionResult(IThudraObject* parent, IContinuousInteractionResult& result);

  // The pool of plain results under the key, made when missing. A key serves one class.
  template <class T>
  ClassPool& CreateInteractionResultPool(std::string_view key) {
    auto it = interactionResultPools.find(key);
    if (it == interactionResultPools.end()) it = interactionResultPools.emplace(std::string(key), ClassPool(typeid(T))).first;
    return it->second;
  }
  // A free T from the pool under the key. A key asked for another class than
  // the one it serves logs an error and gives nothing.
  template <class T>
  bool TryGetInteractionResultFromPool(std::string_view key, T*& result) {
    ClassPool& pool = CreateInteractionResultPool<T>(key);
    if (pool.ElementType() != typeid(T)) {
      engine::Log::Error("ThudraManager {0}: the result pool {1} serves {2}, not {3}", gameObject().Name(), key,
                         pool.ElementType().name(), typeid(T).name());
      result = nullptr;
      return false;
    }
    result = &pool.GetObject<T>();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_physicsInteractionsLimit", _physicsInteractionsLimit);
    v("_interactionResultBufferSize", _interactionResultBufferSize);
    v("_activeContinuousInteractions", _activeContinuousInteractions);
    v("_materialCompositionBufferSize", _materialCompositionBufferSize);
    v("_usePhysicMaterialMapping", _usePhysicMaterialMapping);
    v("_dontDestroyOnLoad", _dontDestroyOnLoad);
    v("_setAsActiveInstance", _setAsActiveInstance);
    v("_physicMaterialMap", _physicMaterialMap);
    v("_physicsMaterial2DMap", _physicsMaterial2DMap);
  }

protected:
  void Awake() override;
  // The physics step, before the step's contact reports: the per-step count
  // starts again, live continuous results step, dead ones are retired.
  void FixedUpdate() override;
  void OnDestroy() override;

private:
  IContinuousInteractionResult* findContinuousInteractionResult(std::int64_t key) const;
  void addContinuousInteractionResult(IThudraObject* parent, IContinuousInteractionResult& result);
  void ReleaseSlots();
  // A configured length, 0 with an error when negative.
  int Length(const char* field, int value) const;

  int _physicsInteractionsLimit = 0;
  int _interactionResultBufferSize = 8;
  int _activeContinuousInteractions = 16;
  int _materialCompositionBufferSize = 8;
  bool _usePhysicMaterialMapping = false;
  bool _dontDestroyOnLoad = true;
  bool _setAsActiveInstance = true;
  std::vector<ThudraPhysicMaterialMapping> _physicMaterialMap;
  std::vector<ThudraPhysicsMaterial2DMapping> _physicsMaterial2DMap;

  std::unordered_map<std::int32_t, engine::Ref<ThudraMaterialBase>> materialMapDictionary;
  std::map<std::string, ClassPool, std::less<>> interactionResultPools;
  int physicsInteractionsCounter = 0;
  // The slots and, beside them, the keys of the occupied ones (the key set).
  std::vector<IContinuousInteractionResult*> activeContinuousInteractionResults;
  std::vector<std::int64_t> activeContinuousInteractionKeys;
  int currentActiveContinuousInteractionCount = 0;
  std::vector<IInteractionResult*> _interactionResultBuffer;
  std::vector<ThudraMaterialComposition> _materialCompositionBuffer;
};

// The registered active manager. Every call but GetInstance, SetInstance and
// ClearInstance acts on GetInstance(true).
class ThudraManagerInstance {
public:
  // The registered manager; with createIfNull and none registered, a scene object
  // "Thudra Manager" with a default manager is made (it registers itself).
  static ThudraManager* GetInstance(bool createIfNull);
  static void SetInstance(ThudraManager* manager);
  // Only the registered manager unregisters itself.
  static void ClearInstance(ThudraManager* manager);

  static std::span<IInteractionResult*> InteractionResultBuffer() { return Get().InteractionResultBuffer(); }
  static std::span<ThudraMaterialComposition> MaterialCompositionBuffer() { return Get().MaterialCompositionBuffer(); }
  static bool UseMaterialMapping() { return Get().UseMaterialMapping(); }
  static void SetUseMaterialMapping(bool use) { Get().SetUseMaterialMapping(use); }
  static bool HasReachedPhysicsInteractionsLimit() { return Get().HasReachedPhysicsInteractionsLimit(); }
  static void IncrementPhysicsInteractionsLimit() { Get().IncrementPhysicsInteractionsLimit(); }
  static bool HasReachedContinuousInteractionLimit() { return Get().HasReachedContinuousInteractionLimit(); }
  static bool HasActiveContinuousInteractionWithKey(std::int64_t key) {
    return Get().HasActiveContinuousInteractionWithKey(key);
  }
  static bool TryGetThudraMaterialFromMapping(const engine::Collider& collider, ThudraMaterialBase*& material) {
    return Get().TryGetThudraMaterialFromMapping(collider, material);
  }
  static bool TryGetThudraMaterialFromMapping(const engine::Collider2D& collider, ThudraMaterialBase*& material) {
    return Get().TryGetThudraMaterialFromMapping(collider, material);
  }
  static bool TryGetThudraMaterialFromMapping(std::int32_t id, ThudraMaterialBase*& material) {
    return Get().TryGetThudraMaterialFromMapping(id, material);
  }
  // Nothing without a physics object; else its material at the record's point.
  static void ProcessInteraction(const InteractionData& record, IThudraObject* parent);
  static void ProcessInteraction(const InteractionData& record, IThudraMaterial* material, IThudraObject* parent) {
    Get().ProcessInteraction(record, material, parent);
  }
  static void ProcessContinuousInteraction(const InteractionData& record, IThudraMaterial* material,
                                           IThudraObject* parent) {
    Get().ProcessContinuousInteraction(record, material, parent);
  }
  static void ProcessContinuousInteraction(const InteractionData& record, IThudraObject& parent) {
    Get().ProcessContinuousInteraction(record, parent);
  }
  static void AddOrUpdateContinuousInteractionResult(IThudraObject* parent, IContinuousInteractionResult& result) {
    Get().AddOrUpdateContinuousInteractionResult(parent, result);
  }
  template <class T>
  static ClassPool& CreateInteractionResultPool(std::string_view key) {
    return Get().CreateInteractionResultPool<T>(key);
  }
  template <class T>
  static bool TryGetInteractionResultFromPool(std::string_view key, T*& result) {
    return Get().TryGetInteractionResultFromPool<T>(key, result);
  }

private:
  static ThudraManager& Get() { return *GetInstance(true); }
};

}  // namespace game
