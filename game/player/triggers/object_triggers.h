#pragma once
// Trigger volumes for things other than the player.
//   AntagonistTrigger: a collider whose own object carries AntagonistBody; one
//     event per such collider, no repeated-entry guard.
//   SceneObjectTrigger: the one configured scene object.
//   SimpleTrigger: every collider.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/antagonist/antagonist_body.h"
#include "game/core/utils/custom_event_handler.h"

namespace game {

class AntagonistTrigger : public engine::Component {
public:
  CustomEventHandler<AntagonistTrigger, AntagonistBody> OnAntagonistEnter;
  CustomEventHandler<AntagonistTrigger, AntagonistBody> OnAntagonistExit;

  bool StayInTrigger() const { return _stayInTrigger; }

  template <class V>
  void Fields(V&) {}

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  bool _stayInTrigger = false;
};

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
  bool IsTriggering(const engine::Collider& other) const;

  engine::Ref<engine::GameObject> _triggeringObject;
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
