#pragma once
// BasketItemsMockup: a decorative copy of the bike basket elsewhere in the
// scene. For each section of the real basket it shows, at the matching fake
// section, a plain copy of the item the section holds (held, in the item's
// Basket pose). It rebuilds its copies when it is created, when the scene's
// saved items have been restored and on travel. The numbers of fake and real
// sections must match; otherwise it logs the mismatch and shows nothing.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/composition/scenes/travel.h"
#include "game/world/bike_basket.h"
#include "game/world/scene_state/scene_items.h"

namespace game {

class BasketItemsMockup : public engine::Component {
public:
  // The sections are the scene's BasketSection bindings, in binding order. A
  // missing dependency (or no section) is logged; it follows what it has.
  void Construct(Travel* travel, SceneItems* sceneItems, std::vector<BasketSection*> sections);

  void CreateMockups();
  // Destroys every copy made before.
  void DeleteMockups();
  void CreateMockup(BasketSection& section, engine::Transform& fake);
  void Dispose();

  const std::vector<engine::Ref<engine::GameObject>>& Mockups() const { return _items; }

  template <class V>
  void Fields(V& v) {
    v("_fakeScetions", _fakeScetions);
  }

protected:
  void Awake() override { CreateMockups(); }
  void OnDestroy() override { Dispose(); }

private:
  std::vector<engine::Ref<engine::Transform>> _fakeScetions;
  Travel* _travel = nullptr;
  SceneItems* _sceneItems = nullptr;
  std::vector<engine::Ref<BasketSection>> _sections;
  std::vector<engine::Ref<engine::GameObject>> _items;
  engine::EventToken _travelToken, _spawnedToken;
};

}  // namespace game
