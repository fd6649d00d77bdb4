#pragma once
// World objects the location states drive.
//   OpenEggsBox: the egg box; a use while available closes it (unavailable
//   from then on), runs its close actions and raises OnClose.
//   BikeBasket: its sections; Clear destroys their items and makes each
//   section unavailable.
//   ItemsTable: its slots; OnTableFull once every slot holds an item, then it
//   takes no more.
//   EndGameInteraction: the episode's end; Initialize checks its condition.
//   ControlledToyCar: a one-shot ride; OnDisposed when it was used.
// Stand-ins until the world objects are built: no egg-filling, no basket
// interaction, no ride; EndGameInteraction only counts its calls.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/world/storages.h"

namespace game {

class OpenEggsBox : public InteractableEntity {
public:
  void Interact(Player&) override;
  bool IsClosed() const { return _isClosed; }

  engine::Event<> OnClose;

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_onClose", _onClose);
  }

protected:
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }

private:
  std::vector<engine::InterfaceRef<IEvent>> _onClose;
  bool _isClosed = false;
};

class BikeBasket : public engine::Component {
public:
  void Clear();

  // An item went into a free section.
  engine::Event<> OnReceiveItem;

  template <class V>
  void Fields(V& v) {
    v("_sections", _sections);
  }

private:
  std::vector<engine::Ref<StoragePoint>> _sections;
};

class ItemsTable : public engine::Component {
public:
  bool IsFull() const { return _isFull; }
  engine::Event<> OnTableFull;

  template <class V>
  void Fields(V& v) {
    v("_slots", _slots);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void CheckFull();

  std::vector<engine::Ref<StoragePoint>> _slots;
  std::vector<engine::EventToken> _tokens;
  bool _isFull = false;
};

class EndGameInteraction : public engine::Component {
public:
  void Initialize() { ++_initializations; }
  int Initializations() const { return _initializations; }

  template <class V>
  void Fields(V&) {}

private:
  int _initializations = 0;
};

class ControlledToyCar : public DisposableBehaviour {
public:
  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
  }
};

}  // namespace game
