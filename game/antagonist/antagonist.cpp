#include "game/antagonist/antagonist.h"

namespace game {

Antagonist::Antagonist(AntagonistBindings& bindings, AntagonistBody& body, AntagonistEyesSensor& eyes,
                       AntagonistEarsSensor& ears, AntagonistStateMachine& stateMachine)
    : _bindings(bindings), _antagonistBody(body), _eyesSensor(eyes), _earsSensor(ears), _antagonistState(stateMachine) {
  _inSight = _eyesSensor.OnGetInSight.Subscribe([this] { OnPlayerGetInSight.Raise(); });
  _outSight = _eyesSensor.OnGetOutSight.Subscribe([this] { OnPlayerGetOutSight.Raise(); });
  _path = _antagonistBody.OnPathComplete.Subscribe([this] { OnPathComplete.Raise(); });
  _touch = _antagonistBody.OnPlayerTouch.Subscribe([this] { OnPlayerTouch.Raise(); });
  _projectile = _antagonistBody.OnProjectileEnter.Subscribe([this](ThrowableItem& item) { OnProjectileEnter.Raise(item); });
  _sound = _earsSensor.OnHearSound.Subscribe([this](const HearableSound& sound) { OnHearSound.Raise(sound); });
  _state = _antagonistState.OnStateChanged.Subscribe([this](game::EnemyState state) { OnStateChanged.Raise(state); });
}

void Antagonist::Dispose() {
  _eyesSensor.OnGetInSight.Unsubscribe(_inSight);
  _eyesSensor.OnGetOutSight.Unsubscribe(_outSight);
  _antagonistBody.OnPathComplete.Unsubscribe(_path);
  _antagonistBody.OnPlayerTouch.Unsubscribe(_touch);
  _antagonistBody.OnProjectileEnter.Unsubscribe(_projectile);
  _earsSensor.OnHearSound.Unsubscribe(_sound);
  _antagonistState.OnStateChanged.Unsubscribe(_state);
}

engine::Vector3 Antagonist::Position() const {
  AgentMovement* movement = _antagonistBody.Movement();
  return movement ? movement->Position() : _antagonistBody.Position();
}

engine::Quaternion Antagonist::Rotation() const {
  AgentMovement* movement = _antagonistBody.Movement();
  return movement ? movement->Rotation() : _antagonistBody.Rotation();
}

void Antagonist::SetPosition(const engine::Vector3& position) {
  if (AgentMovement* movement = _antagonistBody.Movement()) movement->SetPosition(position);
}

void Antagonist::SetRotation(const engine::Quaternion& rotation) {
  if (AgentMovement* movement = _antagonistBody.Movement()) movement->SetRotation(rotation);
}

}  // namespace game
