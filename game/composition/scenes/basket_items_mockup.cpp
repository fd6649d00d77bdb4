/*
 * Pairs real and fake basket sections by index and fills each fake one with an instantiated copy
 * of the held item's template. Construct has to run before Awake, because it fills the section
 * list that Awake's first CreateMockups compares with the fakes. Later rebuilds come from the two
 * subscriptions, and each one deletes the old copies before making new ones.
 */
#include "game/composition/scenes/basket_items_mockup.h"

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"

namespace game {

void BasketItemsMockup::Construct(Travel* travel, SceneItems* sceneItems, std::vector<BasketSection*> sections) {
  if (!travel || !sceneItems || sections.empty()) {
    engine::Log::Error(
        "BasketItemsMockup {0} works only inside a scene with a dependency-injection context; remove it otherwise",
        gameObject().Name());
  }
  _travel = travel;
  _sceneItems = sceneItems;
  for (BasketSection* section : sections) _sections.emplace_back(section);
  if (_travel) _travelToken = _travel->OnTravel.Subscribe([this] { CreateMockups(); });
  if (_sceneItems) _spawnedToken = _sceneItems->OnItemsSpawned.Subscribe([this] { CreateMockups(); });
}

void BasketItemsMockup::Dispose() {
  if (_travel) _travel->OnTravel.Unsubscribe(_travelToken);
  if (_sceneItems) _sceneItems->OnItemsSpawned.Unsubscribe(_spawnedToken);
  // Clearing both pointers makes a repeated call do nothing, so an explicit Dispose followed by
  // OnDestroy unsubscribes once.
  _travel = nullptr;
  _sceneItems = nullptr;
}

void BasketItemsMockup::CreateMockups() {
  if (_sections.size() != _fakeScetions.size()) {
    engine::Log::Error("Sections number must be equal to FakeScetions number");
    return;
  }
  DeleteMockups();
  for (std::size_t i = 0; i < _sections.size(); ++i) {
    BasketSection* section = _sections[i].Get();
    engine::Transform* fake = _fakeScetions[i].Get();
    // A pair with a missing side is skipped without shifting the others: if fake 1 is gone,
    // section 2 still goes to fake 2.
    if (section && fake) CreateMockup(*section, *fake);
  }
}

void BasketItemsMockup::DeleteMockups() {
  for (const engine::Ref<engine::GameObject>& item : _items)
    if (item) engine::Destroy(*item);
  _items.clear();
}

void BasketItemsMockup::CreateMockup(BasketSection& section, engine::Transform& fake) {
  Item* held = section.HeldItem();
  if (!held) return;
  engine::TemplateHandle t = SceneItems::LoadTemplate(held->ResourcesPath());
  if (!t) return;
  engine::GameObject& copy = engine::Instantiate(t);
  Item* item = copy.GetComponent<Item>();
  // From here on a copy exists in the scene, so this exit has to destroy it; the earlier exits had
  // nothing to undo.
  if (!item) {
    engine::Destroy(copy);
    return;
  }
  item->ToRetentionState();
  // Parented before the pose is set, so the local values below are relative to the fake section.
  copy.transform().SetParent(&fake, false);
  const TransformPoint pose = PositionPreset::PoseOf(item->GetPositionPreset(), StorageType::Basket, copy.Name());
  copy.transform().SetLocalPosition(pose.Position);
  copy.transform().SetLocalRotation(pose.Rotation);
  copy.transform().SetLocalScale(pose.Scale);
  _items.emplace_back(&copy);
}

}  // namespace game
