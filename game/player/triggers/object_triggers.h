/*
 * Turns the engine's trigger callbacks into events for other code to subscribe to.
 * SceneObjectTrigger filters and remembers whether its object is inside, so its events carry no
 * argument; SimpleTrigger keeps no such state and passes the collider on, leaving subscribers to
 * tell objects apart.
 */
#pragma once
// Trigger volumes for things other than the player's body.
//   SceneObjectTrigger: the one configured scene object.
//   SimpleTrigger: every collider.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace game {

class SceneObjectTrigger : public engine::Component {
public:
  engine::Event<> OnObjectEnter;
  engine::Event<> OnObjectExit;

  bool IsObjectInTrigger() const { return _isObjectInTrigger; }

  template <class V>
  void Fields(V& v) {
    v("_triggeringObject", _triggeringObject);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  // Compares the collider's own game object, so a collider on a child object does not count; false
  // when no object is configured.
  bool IsTriggering(const engine::Collider& other) const;

  engine::Ref<engine::GameObject> _triggeringObject;
  // Runtime state, changed only by the two callbacks and left out of Fields.
  bool _isObjectInTrigger = false;
};

class SimpleTrigger : public engine::Component {
public:
  engine::Event<engine::Collider&> OnObjectEnter;
  engine::Event<engine::Collider&> OnObjectExit;

  template <class V>
  void Fields(V&) {}

protected:
  void OnTriggerEnter(engine::Collider& other) override { OnObjectEnter.Raise(other); }
  void OnTriggerExit(engine::Collider& other) override { OnObjectExit.Raise(other); }
};

}  // namespace game
