/*
 * Picks the player's body out of the colliders that enter and leave, and raises an event when the
 * virtual validator accepts the passage. The base class keeps the inside mark;
 * DirectionPlayerTrigger adds only the angle test, using the camera found in Awake.
 */
#include "game/player/triggers/player_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/player/camera/main_camera.h"

namespace game {

namespace math = engine::math;

// Going through the attached rigid body lets a collider on a child object still lead to the
// PlayerBody.
PlayerBody* PlayerTrigger::BodyOf(const engine::Collider& collider) {
  engine::Rigidbody* rigidbody = collider.AttachedRigidbody();
  return rigidbody ? rigidbody->gameObject().GetComponent<PlayerBody>() : nullptr;
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayerInTrigger()) return;
  PlayerBody* body = BodyOf(other);
  if (!body) return;
  _isPlayerInTrigger = true;
  _body = body;
  if (ValidateEnter(*body)) OnPlayerEnter.Raise(*this, *body);
}

void PlayerTrigger::OnTriggerExit(engine::Collider& other) {
  PlayerBody* body = BodyOf(other);
  if (!body) return;
  _isPlayerInTrigger = false;
  _body = nullptr;
  if (ValidateExit(*body)) OnPlayerExit.Raise(*this, *body);
}

void DirectionPlayerTrigger::Awake() {
  if (engine::Camera* camera = FindMainCamera()) _camera = camera->transform();
}

bool DirectionPlayerTrigger::Validate(const engine::Transform* direction, const PlayerBody& body) const {
  if (!direction) return true;
  // Without a camera the body stands for the viewer.
  const engine::Vector3 viewer = _camera ? _camera->Position() : body.Position();
  const engine::Vector3 towardTrigger = math::ProjectOnPlane(transform().Position() - viewer, math::kUp);
  const engine::Vector3 passage = math::ProjectOnPlane(direction->Forward(), math::kUp);
  // With an _angle of 90, a trigger due north of the viewer and a north-facing direction give 0
  // and pass; an east-facing one gives 90 and fails, as the comparison is strict.
  return math::Angle(towardTrigger, passage) < _angle;
}

}  // namespace game
