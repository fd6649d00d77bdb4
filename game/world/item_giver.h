#pragma once
// ItemGiver: a dispenser that hands a copy of its item template to the player.
// It keeps at most `_existingItemsCount` copies (at least 1), oldest first:
// below that it spawns a new one at the spawn point; at it, it recycles the
// oldest copy that no holder holds (one lying free is logged and moved to the
// spawn point), and spawns one more when every copy is held. A destroyed copy
// leaves the queue. The copy is freed, goes to the back of the queue, and the
// player is asked to take it (the hands drop what they held first); OnGiveItem
// comes either way.
#include <deque>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/world/doors/opening_states.h"
#include "game/world/item.h"
#include "game/world/items_spawner.h"

namespace game {

class ItemGiver : public EnvironmentInteraction {
public:
  engine::Event<Item&> OnGiveItem;

  void Construct(ISpawner<Item>& spawner) { _spawner = &spawner; }

  // The copy to hand out, freed and queued last; none without a spawner or a template.
  Item* GetItem();
  // The oldest copy no holder holds, off the queue; none when every copy is held.
  Item* GetFromPool();
  // Deactivates every queued copy.
  void ReturnAll();
  // Destroys every queued copy and empties the queue.
  void DestroyAll();

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_givableItem", _givableItem);
    v("_spawnPoint", _spawnPoint);
    v("_existingItemsCount", _existingItemsCount);
    v("_startInteraction", _startInteraction);
  }

protected:
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  void OnInteract(Player& player) override;

private:
  engine::Transform& SpawnPoint() const { return _spawnPoint ? *_spawnPoint : transform(); }
  Item* Spawn();

  engine::TemplateRef<Item> _givableItem;
  engine::Ref<engine::Transform> _spawnPoint;
  int _existingItemsCount = 1;
  SceneEvents _startInteraction;
  ISpawner<Item>* _spawner = nullptr;
  std::deque<engine::Ref<Item>> _items;
};

}  // namespace game
