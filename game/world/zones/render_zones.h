#pragma once
// Culling zones: parts of a scene shown or hidden by where the player's view is.
// Only colliders tagged "RenderController" count (the player's view carries
// one); a counter per volume changes the zone only on its transitions (0 to 1,
// 1 to 0) and never goes below 0. One second of scaled time after the zone
// starts it is brought into line with its counters once, whatever entered.
//
//   RenderersEnabledZone: its parts are visible from inside its outer volume,
//   or, with an inner volume, from inside the inner one, or from the outer one
//   while a listed door stands open. Doors are counted by their uses (their
//   OnInteracted, read with the door's state): a use that leaves a door open
//   counts it once, one that leaves it closed takes it off again. A door opened
//   by the antagonist raises no use, so its later closing by the player takes
//   nothing off; a use the door ignored (the antagonist at it) counts nothing twice.
//   RenderersDisabledZone: its renderers are hidden while inside its own volume.
//   HideIconVolume: its icons are shown only while inside its own volume.
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/player/triggers/object_triggers.h"
#include "game/world/doors/open_interaction.h"

namespace game {

// A count of "RenderController" colliders inside one volume.
class ZoneCounter {
public:
  static bool Counts(const engine::Collider& collider);
  // True on the transition from 0.
  bool Enter() { return _count++ == 0; }
  // True on the transition to 0; nothing below 0.
  bool Exit() { return _count > 0 && --_count == 0; }
  int Count() const { return _count; }

private:
  int _count = 0;
};

class RenderersEnabledZone : public engine::Component {
public:
  bool IsVisible() const;
  int OpenedDoorCount() const { return _openedDoorCount; }

  template <class V>
  void Fields(V& v) {
    v("_renderers", _renderers);
    v("_objectsToDisable", _objectsToDisable);
    v("_audioSources", _audioSources);
    v("_maxVolume", _maxVolume);
    v("_minVolume", _minVolume);
    v("_outerTrigger", _outerTrigger);
    v("_innerTrigger", _innerTrigger);
    v("_doors", _doors);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { InitialUpdate().Forget(); }

private:
  struct Subscription {
    engine::Ref<SimpleTrigger> trigger;
    engine::EventToken enter, exit;
  };
  struct DoorSubscription {
    engine::Ref<OpenInteraction> door;
    engine::EventToken token;
  };
  void Count(SimpleTrigger* trigger, ZoneCounter& counter);
  void DoorReport(std::size_t index, OpenInteraction& door);
  void UpdateZone();
  engine::Task<> InitialUpdate();

  std::vector<engine::Ref<engine::Renderer>> _renderers;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;
  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  float _maxVolume = 1;
  float _minVolume = 0;
  engine::Ref<SimpleTrigger> _outerTrigger, _innerTrigger;
  std::vector<engine::Ref<OpenInteraction>> _doors;
  ZoneCounter _outerCollisionCount, _innerCollisionCount;
  int _openedDoorCount = 0;
  std::vector<bool> _countedOpen;  // per listed door
  std::vector<Subscription> _subscriptions;
  std::vector<DoorSubscription> _doorSubscriptions;
};

class RenderersDisabledZone : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_renderers", _renderers);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Start() override { InitialUpdate().Forget(); }

private:
  void SetRenderers(bool enabled);
  engine::Task<> InitialUpdate();

  std::vector<engine::Ref<engine::Renderer>> _renderers;
  ZoneCounter _collisionCount;
};

class HideIconVolume : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_icons", _icons);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Start() override { InitialUpdate().Forget(); }

private:
  void SetIcons(bool enabled);
  engine::Task<> InitialUpdate();

  std::vector<engine::Ref<engine::SpriteRenderer>> _icons;
  ZoneCounter _collisionCount;
};

}  // namespace game
