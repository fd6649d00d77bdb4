/*
 * Brings the player to an interaction point: the body is placed there at once, while the look
 * pivot glides to the camera point. ComeTo does the work from its arguments alone, and OnPlay
 * supplies them from the component's points. The look has no target afterwards, so it turns
 * nothing until one is set again.
 */
#include "game/player/continuous/come_to_interaction.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"

namespace game {

namespace math = engine::math;

void ComeToInteraction::Construct(CameraMotion& cameraMotion, Player& player) {
  _cameraMotion = &cameraMotion;
  _player = &player;
  if (engine::Transform* point = _cameraPoint.Get()) _startRotation = point->LocalRotation();
}

CameraMotion& ComeToInteraction::Motion() const {
  if (!_cameraMotion) throw std::logic_error("the walk " + gameObject().Path() + " was not constructed");
  return *_cameraMotion;
}

engine::Task<> ComeToInteraction::ComeTo(CameraMotion& cameraMotion, Player& player, engine::Transform& cameraParent,
                                         const engine::Vector3& from, const engine::Vector3& point, float duration) {
  // The pivot changes parent before the player is placed, so that the jump does not carry it along
  // if it hung under the player.
  cameraMotion.SetRotationTarget(nullptr, cameraParent);
  engine::Vector3 direction = point - from;
  // Flattened so that the body stays upright: from (0, 1, 0) to (0, 0, 4) the direction becomes
  // (0, 0, 4).
  direction.y = 0;
  player.SetPositionAndRotation(point, math::LookRotation(direction, math::kUp));
  return cameraMotion.MoveRotationTo(TweenPoint(math::kZero, math::Identity(), true, duration, engine::Ease::Linear));
}

engine::Task<> ComeToInteraction::OnPlay() {
  CameraMotion& motion = Motion();
  if (!_interactionPoint || !_cameraPoint)
    throw std::invalid_argument("the walk " + gameObject().Path() + " needs its interaction and camera points");
  // The pivot ends at the point's zero local pose, so the point's rotation decides the final view
  // and is reset first.
  _cameraPoint->SetLocalRotation(_startRotation);
  motion.Stop();
  // The facing runs from this object's position to the interaction point, not from where the
  // player stands.
  co_await ComeTo(motion, *_player, *_cameraPoint, transform().Position(), _interactionPoint->Position(), _duration);
}

void ComeToInteraction::OnSkip() { Motion().Skip(); }
void ComeToInteraction::OnStop() { Motion().Stop(); }

}  // namespace game
