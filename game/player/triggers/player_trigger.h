#pragma once
// PlayerTrigger: a trigger volume for the player's body (a collider whose
// rigid body carries PlayerBody). An entry marks the player inside before it is
// validated, so one that fails validation still blocks further entries until an
// exit; an exit of the player's body always clears the mark, then is validated.
// The mark survives disabling; a body that is gone counts as not inside.
//
// DirectionPlayerTrigger validates by the side of passage: an entry (exit) counts
// when the trigger lies, seen from the camera and flattened, within _angle of its
// enter (exit) direction's forward axis; without that direction it always counts.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/utils/custom_event_handler.h"
#include "game/player/body/player_body.h"

namespace game {

class PlayerTrigger : public engine::Component {
public:
  CustomEventHandler<PlayerTrigger, PlayerBody> OnPlayerEnter;
  CustomEventHandler<PlayerTrigger, PlayerBody> OnPlayerExit;

  bool IsPlayerInTrigger() const { return _isPlayerInTrigger && _body; }

  template <class V>
  void Fields(V&) {}

protected:
  virtual bool ValidateEnter(const PlayerBody&) { return true; }
  virtual bool ValidateExit(const PlayerBody&) { return true; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The player's body a collider belongs to, or null.
  static PlayerBody* BodyOf(const engine::Collider& collider);

private:
  bool _isPlayerInTrigger = false;
  engine::Ref<PlayerBody> _body;
};

class DirectionPlayerTrigger : public PlayerTrigger {
public:
  template <class V>
  void Fields(V& v) {
    PlayerTrigger::Fields(v);
    v("_enterDirection", _enterDirection);
    v("_exitDirection", _exitDirection);
    v("_angle", _angle);
  }

protected:
  void Awake() override;
  bool ValidateEnter(const PlayerBody& body) override { return Validate(_enterDirection.Get(), body); }
  bool ValidateExit(const PlayerBody& body) override { return Validate(_exitDirection.Get(), body); }

private:
  bool Validate(const engine::Transform* direction, const PlayerBody& body) const;

  engine::Ref<engine::Transform> _enterDirection;
  engine::Ref<engine::Transform> _exitDirection;
  float _angle = 90;
  engine::Ref<engine::Transform> _camera;
};

}  // namespace game
