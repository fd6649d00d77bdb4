#pragma once
// The collision package's scene-wide manager, as far as the surface lookup needs
// it: the registered active instance and the mapping from physic materials
// (by instance id) to package materials.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/collision/thudra_material.h"

namespace game {

struct ThudraPhysicMaterialMapping {
  engine::Ref<engine::PhysicMaterial> PhysicMaterial;
  engine::Ref<ThudraMaterialBase> ThudraMaterial;

  template <class V>
  void Fields(V& v) {
    v("PhysicMaterial", PhysicMaterial);
    v("ThudraMaterial", ThudraMaterial);
  }
};

class ThudraManager : public engine::Component {
public:
  bool UseMaterialMapping() const { return _usePhysicMaterialMapping; }
  void SetUseMaterialMapping(bool use) { _usePhysicMaterialMapping = use; }

  // False (and no material) when the mapping is off or the collider has no
  // shared physic material; otherwise whether the material's id is mapped.
  bool TryGetThudraMaterialFromMapping(const engine::Collider& collider, ThudraMaterialBase*& material) const;
  bool TryGetThudraMaterialFromMapping(std::int32_t physicMaterialId, ThudraMaterialBase*& material) const;

  std::vector<ThudraPhysicMaterialMapping>& PhysicMaterialMap() { return _physicMaterialMap; }
  // Rebuilds the id table from the mapping rows (the first row of a material wins).
  void Initialize();

  template <class V>
  void Fields(V& v) {
    v("_usePhysicMaterialMapping", _usePhysicMaterialMapping);
    v("_dontDestroyOnLoad", _dontDestroyOnLoad);
    v("_setAsActiveInstance", _setAsActiveInstance);
    v("_physicMaterialMap", _physicMaterialMap);
  }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  bool _usePhysicMaterialMapping = false;
  bool _dontDestroyOnLoad = true;
  bool _setAsActiveInstance = true;
  std::vector<ThudraPhysicMaterialMapping> _physicMaterialMap;
  std::unordered_map<std::int32_t, engine::Ref<ThudraMaterialBase>> materialMapDictionary;
};

// The registered active manager.
class ThudraManagerInstance {
public:
  // The registered manager; with createIfNull and none registered, a scene object
  // "Thudra Manager" with a default manager is made (it registers itself).
  static ThudraManager* GetInstance(bool createIfNull);
  static void SetInstance(ThudraManager* manager);
  static void ClearInstance(ThudraManager* manager);

  static bool UseMaterialMapping() { return GetInstance(true)->UseMaterialMapping(); }
  static void SetUseMaterialMapping(bool use) { GetInstance(true)->SetUseMaterialMapping(use); }
  static bool TryGetThudraMaterialFromMapping(const engine::Collider& collider, ThudraMaterialBase*& material) {
    return GetInstance(true)->TryGetThudraMaterialFromMapping(collider, material);
  }
  static bool TryGetThudraMaterialFromMapping(std::int32_t id, ThudraMaterialBase*& material) {
    return GetInstance(true)->TryGetThudraMaterialFromMapping(id, material);
  }

private:
  static engine::Ref<ThudraManager> instance;
};

}  // namespace game
