/*
 * Finds or makes the active manager and runs records through it. Awake registers a manager and
 * sizes its shared buffers and slots. For each record a material fills the shared result buffer;
 * one-shot processing runs those results at once, while continuous processing moves the lasting
 * ones into slots, where a newer result with the same key refreshes the one already held.
 * FixedUpdate steps or retires the slots. A result that leaves its slot or is refused one is
 * disposed.
 */
#include "game/collision/thudra_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/collision/engine_local.h"
#include "game/collision/thudra_objects.h"

namespace game {

namespace {
struct ManagerRegistry {
  engine::Ref<ThudraManager> instance;
};
}  // namespace

// ---------------------------------------------------------------- registry

ThudraManager* ThudraManagerInstance::GetInstance(bool createIfNull) {
  ManagerRegistry& registry = EngineLocal<ManagerRegistry>();
  if (!registry.instance && createIfNull) {
    engine::GameObject& go = engine::World::Get().CreateGameObject("Thudra Manager");
    ThudraManager& manager = go.AddComponent<ThudraManager>();
    // A manager made where nothing awakes yet registers when it awakes; hand it out now.
    if (!registry.instance) SetInstance(&manager);
  }
  return registry.instance.Get();
}

void ThudraManagerInstance::SetInstance(ThudraManager* manager) { EngineLocal<ManagerRegistry>().instance = manager; }

void ThudraManagerInstance::ClearInstance(ThudraManager* manager) {
  ManagerRegistry& registry = EngineLocal<ManagerRegistry>();
  // A manager that has been replaced as the active one can thus be destroyed without unregistering
  // its successor.
  if (registry.instance.Get() == manager) registry.instance = nullptr;
}

void ThudraManagerInstance::ProcessInteraction(const InteractionData& record, IThudraObject* parent) {
  // Tested before Get, so that a record without an object does not cause a default manager to be
  // made.
  if (!parent) return;
  IThudraMaterial* material = parent->GetPrimaryMaterial(record.Point);
  Get().ProcessInteraction(record, material, parent);
}

// ---------------------------------------------------------------- manager

void ThudraManager::Awake() {
  if (_setAsActiveInstance) ThudraManagerInstance::SetInstance(this);
  engine::World& world = engine::World::Get();
  if (_dontDestroyOnLoad && !transform().Parent() && &gameObject().GetScene() != &world.PersistentScene())
    world.MakePersistent(gameObject());
  Initialize();
}

void ThudraManager::OnDestroy() {
  ReleaseSlots();
  ThudraManagerInstance::ClearInstance(this);
}

int ThudraManager::Length(const char* field, int value) const {
  // A negative length would turn into a huge one in the callers' cast to std::size_t.
  if (value >= 0) return value;
  engine::Log::Error("ThudraManager {0}: {1} is {2}; 0 is used", gameObject().Name(), field, value);
  return 0;
}

void ThudraManager::Initialize() {
  // Live results must be disposed before assign overwrites the slots, or their pointers would be
  // lost. Edits to the map rows take effect only when this runs, as lookups read the dictionary
  // built here. References from CreateInteractionResultPool end with the clearing of the pools.
  ReleaseSlots();
  _interactionResultBuffer.assign(
      static_cast<std::size_t>(Length("_interactionResultBufferSize", _interactionResultBufferSize)), nullptr);
  _materialCompositionBuffer.assign(
      static_cast<std::size_t>(Length("_materialCompositionBufferSize", _materialCompositionBufferSize)), {});
  std::size_t slots = static_cast<std::size_t>(Length("_activeContinuousInteractions", _activeContinuousInteractions));
  activeContinuousInteractionResults.assign(slots, nullptr);
  activeContinuousInteractionKeys.assign(slots, 0);
  currentActiveContinuousInteractionCount = 0;
  materialMapDictionary.clear();
  // 3D and 2D rows share one map keyed by instance id, and try_emplace leaves the first row of an
  // id in place. A row without a physic material is skipped; one without a package material is
  // kept and maps to nothing.
  for (const ThudraPhysicMaterialMapping& row : _physicMaterialMap)
    if (row.PhysicMaterial) materialMapDictionary.try_emplace(row.PhysicMaterial->GetInstanceID(), row.ThudraMaterial);
  for (const ThudraPhysicsMaterial2DMapping& row : _physicsMaterial2DMap)
    if (row.PhysicsMaterial2D)
      materialMapDictionary.try_emplace(row.PhysicsMaterial2D->GetInstanceID(), row.ThudraMaterial);
  interactionResultPools.clear();
}

void ThudraManager::ReleaseSlots() {
  // Each slot is emptied before its result is disposed, so a lookup made during Dispose no longer
  // finds it.
  for (std::size_t i = 0; i < activeContinuousInteractionResults.size(); ++i)
    if (IContinuousInteractionResult* result = std::exchange(activeContinuousInteractionResults[i], nullptr))
      result->Dispose();
  currentActiveContinuousInteractionCount = 0;
}

bool ThudraManager::HasActiveContinuousInteractionWithKey(std::int64_t key) const {
  return findContinuousInteractionResult(key) != nullptr;
}

bool ThudraManager::TryGetThudraMaterialFromMapping(const engine::Collider& collider,
                                                    ThudraMaterialBase*& material) const {
  material = nullptr;
  if (!_usePhysicMaterialMapping || !collider.SharedMaterial()) return false;
  return TryGetThudraMaterialFromMapping(collider.SharedMaterial()->GetInstanceID(), material);
}

bool ThudraManager::TryGetThudraMaterialFromMapping(const engine::Collider2D& collider,
                                                    ThudraMaterialBase*& material) const {
  material = nullptr;
  if (!_usePhysicMaterialMapping || !collider.SharedMaterial()) return false;
  return TryGetThudraMaterialFromMapping(collider.SharedMaterial()->GetInstanceID(), material);
}

bool ThudraManager::TryGetThudraMaterialFromMapping(std::int32_t id, ThudraMaterialBase*& material) const {
  material = nullptr;
  if (!_usePhysicMaterialMapping) return false;
  auto it = materialMapDictionary.find(id);
  if (it == materialMapDictionary.end()) return false;
  // The answer says whether the id has a row; a row may map to no material.
  material = it->second.Get();
  return true;
}

void ThudraManager::ProcessInteraction(const InteractionData& record, IThudraMaterial* material, IThudraObject* parent) {
  if (!material) return;
  // The count must not exceed the buffer's length, as the loop indexes it unchecked. Continuous
  // results are also processed on the spot here, without taking a slot.
  int n = material->GetInteractionResultsNonAlloc(record, _interactionResultBuffer);
  for (int i = 0; i < n; ++i) _interactionResultBuffer[static_cast<std::size_t>(i)]->Process(parent);
}

void ThudraManager::ProcessContinuousInteraction(const InteractionData& record, IThudraMaterial* material,
                                                 IThudraObject* parent) {
  if (!material) return;
  int n = material->GetInteractionResultsNonAlloc(record, _interactionResultBuffer);
  for (int i = 0; i < n; ++i) {
    IInteractionResult* result = _interactionResultBuffer[static_cast<std::size_t>(i)];
    if (auto* continuous = dynamic_cast<IContinuousInteractionResult*>(result))
      AddOrUpdateContinuousInteractionResult(parent, *continuous);
    else
      result->Process(parent);
  }
}

void ThudraManager::ProcessContinuousInteraction(const InteractionData& record, IThudraObject& parent) {
  ProcessContinuousInteraction(record, parent.GetPrimaryMaterial(record.Point), &parent);
}

IContinuousInteractionResult* ThudraManager::findContinuousInteractionResult(std::int64_t key) const {
  // Emptied slots keep their old key and unused ones hold 0, so a key counts only where its slot
  // is filled.
  for (std::size_t i = 0; i < activeContinuousInteractionResults.size(); ++i)
    if (activeContinuousInteractionResults[i] && activeContinuousInteractionKeys[i] == key)
      return activeContinuousInteractionResults[i];
  return nullptr;
}

void ThudraManager::AddOrUpdateContinuousInteractionResult(IThudraObject* parent, IContinuousInteractionResult& result) {
  if (IContinuousInteractionResult* existing = findContinuousInteractionResult(result.Key())) {
    // KeepAlive receives the newer result, so that one is disposed only afterwards. Of three
    // results with key 42 arriving while the first is held, only the first is processed; the
    // others just refresh it.
    existing->KeepAlive(result);
    result.Dispose();
    return;
  }
  addContinuousInteractionResult(parent, result);
}

void ThudraManager::addContinuousInteractionResult(IThudraObject* parent, IContinuousInteractionResult& result) {
  auto free = std::find(activeContinuousInteractionResults.begin(), activeContinuousInteractionResults.end(), nullptr);
  // Full slots turn away the newcomer, not an older result: with 16 slots taken, a result with a
  // 17th key is disposed without being processed.
  if (free == activeContinuousInteractionResults.end()) {
    result.Dispose();
    return;
  }
  std::size_t slot = static_cast<std::size_t>(free - activeContinuousInteractionResults.begin());
  activeContinuousInteractionResults[slot] = &result;
  // Lookups use this copy of the key, read once. Slot, key and count are set before Process, so a
  // call made from within it with the same key finds this result.
  activeContinuousInteractionKeys[slot] = result.Key();
  ++currentActiveContinuousInteractionCount;
  result.Process(parent);
}

void ThudraManager::FixedUpdate() {
  // With a limit of 3, the limit counts as reached once the count is 4, and the count starts over
  // here.
  physicsInteractionsCounter = 0;
  int capacity = static_cast<int>(activeContinuousInteractionResults.size());
  for (IContinuousInteractionResult*& slot : activeContinuousInteractionResults) {
    if (!slot) continue;
    // Life is tested before stepping, so a result that runs out during StepUpdate keeps its slot
    // until the next physics step, and a result with the same key can still reach it through
    // KeepAlive.
    if (slot->IsAlive()) {
      slot->StepUpdate();
      continue;
    }
    IContinuousInteractionResult* retired = std::exchange(slot, nullptr);
    retired->Dispose();
    // The clamp keeps the count from going below 0 if Dispose itself led to ReleaseSlots, which
    // resets it.
    currentActiveContinuousInteractionCount = std::clamp(currentActiveContinuousInteractionCount - 1, 0, capacity);
  }
}

}  // namespace game
