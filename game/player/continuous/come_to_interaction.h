#pragma once
// ComeToInteraction: a player (BaseAnimation) that brings the player to a fixed
// spot: the body is placed at _interactionPoint, turned along the level direction
// from this component's object to that point, and the look pivot glides linearly
// over _duration onto _cameraPoint (which first turns back to its start rotation),
// following no look target. Skip ends the glide on the camera's mount (the rig's
// Skip), Stop leaves the pivot where it stands.
//
// Content fields: "_interactionPoint", "_cameraPoint", "_duration".
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class CameraMotion;
class Player;

class ComeToInteraction : public BaseAnimation {
public:
  // Also takes the camera point's start rotation.
  void Construct(CameraMotion& cameraMotion, Player& player);

  // The walk itself: the pivot hangs under `cameraParent` following no look
  // target; the player stands at `point`, looking along the level direction from
  // `from` to it (forward when one is right above the other); then the pivot
  // glides linearly to zero local pose over `duration`.
  static engine::Task<> ComeTo(CameraMotion& cameraMotion, Player& player, engine::Transform& cameraParent,
                               const engine::Vector3& from, const engine::Vector3& point, float duration);

  template <class V>
  void Fields(V& v) {
    v("_interactionPoint", _interactionPoint);
    v("_cameraPoint", _cameraPoint);
    v("_duration", _duration);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

private:
  CameraMotion& Motion() const;

  engine::Ref<engine::Transform> _interactionPoint;
  engine::Ref<engine::Transform> _cameraPoint;
  float _duration = 0;  // seconds
  CameraMotion* _cameraMotion = nullptr;
  Player* _player = nullptr;
  engine::Quaternion _startRotation{1, 0, 0, 0};
};

}  // namespace game
