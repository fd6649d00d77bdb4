#include "game/collision/thudra_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

engine::Ref<ThudraManager> ThudraManagerInstance::instance;

ThudraManager* ThudraManagerInstance::GetInstance(bool createIfNull) {
  if (!instance && createIfNull) {
    engine::GameObject& go = engine::World::Get().CreateGameObject("Thudra Manager");
    ThudraManager& manager = go.AddComponent<ThudraManager>();
    // A manager made on an inactive path has not awoken: register it here.
    if (!instance) SetInstance(&manager);
  }
  return instance.Get();
}

void ThudraManagerInstance::SetInstance(ThudraManager* manager) { instance = manager; }

void ThudraManagerInstance::ClearInstance(ThudraManager* manager) {
  if (instance.Get() == manager) instance = nullptr;
}

void ThudraManager::Awake() {
  if (_setAsActiveInstance) ThudraManagerInstance::SetInstance(this);
  if (_dontDestroyOnLoad && !transform().Parent()) engine::World::Get().MakePersistent(gameObject());
  Initialize();
}

void ThudraManager::OnDestroy() { ThudraManagerInstance::ClearInstance(this); }

void ThudraManager::Initialize() {
  materialMapDictionary.clear();
  for (const ThudraPhysicMaterialMapping& row : _physicMaterialMap)
    if (row.PhysicMaterial) materialMapDictionary.try_emplace(row.PhysicMaterial->GetInstanceID(), row.ThudraMaterial);
}

bool ThudraManager::TryGetThudraMaterialFromMapping(const engine::Collider& collider,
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
  material = it->second.Get();
  return material != nullptr;
}

}  // namespace game
