/*
 * Wires the events of the senses, body and state machine to the facade's own and answers pose
 * calls through the body's movement.
 */
#include "game/antagonist/antagonist.h"

namespace game {

Antagonist::Antagonist(AntagonistBindings& bindings, AntagonistBody& body, AntagonistEyesSensor& eyes,
                       AntagonistEarsSensor& ears, AntagonistStateMachine& stateMachine)
    : _bindings(bindings), _antagonistBody(body), _eyesSensor(eyes), _earsSensor(ears), _antagonistState(stateMachine) {
  // Each relay ties a part's event to the facade's event of the same meaning; _relays holds them
  // all so that Dispose can undo them together.
  _relays.Add(Relay(_eyesSensor.OnGetInSight, OnPlayerGetInSight))
      .Add(Relay(_eyesSensor.OnGetOutSight, OnPlayerGetOutSight))
      .Add(Relay(_antagonistBody.OnPathComplete, OnPathComplete))
      .Add(Relay(_antagonistBody.OnPlayerTouch, OnPlayerTouch))
      .Add(Relay(_antagonistBody.OnProjectileEnter, OnProjectileEnter))
      .Add(Relay(_earsSensor.OnHearSound, OnHearSound))
      .Add(Relay(_antagonistState.OnStateChanged, OnStateChanged));
}

// Afterwards the facade's events are no longer raised by the parts, while its methods still reach
// them.
void Antagonist::Dispose() { _relays.UnsubscribeAll(); }

// Falls back to the body's own position when it has no movement.
engine::Vector3 Antagonist::Position() const {
  AgentMovement* movement = _antagonistBody.Movement();
  return movement ? movement->Position() : _antagonistBody.Position();
}

engine::Quaternion Antagonist::Rotation() const {
  AgentMovement* movement = _antagonistBody.Movement();
  return movement ? movement->Rotation() : _antagonistBody.Rotation();
}

// Without a movement the call is dropped; there is no fallback here as there is for reading.
void Antagonist::SetPosition(const engine::Vector3& position) {
  if (AgentMovement* movement = _antagonistBody.Movement()) movement->SetPosition(position);
}

void Antagonist::SetRotation(const engine::Quaternion& rotation) {
  if (AgentMovement* movement = _antagonistBody.Movement()) movement->SetRotation(rotation);
}

}  // namespace game
