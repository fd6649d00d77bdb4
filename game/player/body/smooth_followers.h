#pragma once
// The smoothing followers of the character body: components that follow a
// target transform (their parent when none is set) with smoothing, so that the
// camera glides over steps and small bumps instead of jerking with the body.
//
// SmoothPosition follows the target's position plus LocalPositionOffset (in the
// target's frame); SmoothRotation follows the target's rotation. Each moves once
// a frame (in Update or LateUpdate) a share lerpSpeed x frame time of the way, and
// can be reset onto its target at once (after a teleport).
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

enum class FollowerUpdate { Update = 0, LateUpdate = 1 };
ENGINE_ENUM(FollowerUpdate, Update, LateUpdate)

class SmoothPosition : public engine::Component {
public:
  engine::Transform* Target() const { return target.Get(); }
  const engine::Vector3& LocalPositionOffset() const { return localPositionOffset; }
  void SetLocalPositionOffset(const engine::Vector3& offset) { localPositionOffset = offset; }
  // Where the follower is headed: the target's position plus the offset.
  engine::Vector3 GoalPosition() const;
  // Jumps onto the goal.
  void ResetCurrentPosition();

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("lerpSpeed", lerpSpeed);
    v("updateType", updateType);
    v("localPositionOffset", localPositionOffset);
  }

protected:
  void Awake() override;
  void OnEnable() override { ResetCurrentPosition(); }
  void Update() override;
  void LateUpdate() override;

private:
  void SmoothUpdate();

  engine::Ref<engine::Transform> target;
  float lerpSpeed = 20;
  FollowerUpdate updateType = FollowerUpdate::LateUpdate;
  engine::Vector3 localPositionOffset{0, 0, 0};
  // Kept apart from the transform: a follower parented to its target would
  // otherwise be carried along by the target's moves and smooth nothing.
  engine::Vector3 _currentPosition{0, 0, 0};
};

class SmoothRotation : public engine::Component {
public:
  engine::Transform* Target() const { return target.Get(); }
  // Jumps onto the target's rotation.
  void ResetCurrentRotation();

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("smoothSpeed", smoothSpeed);
    v("updateType", updateType);
  }

protected:
  void Awake() override;
  void OnEnable() override { ResetCurrentRotation(); }
  void Update() override;
  void LateUpdate() override;

private:
  void SmoothUpdate();

  engine::Ref<engine::Transform> target;
  float smoothSpeed = 20;
  FollowerUpdate updateType = FollowerUpdate::LateUpdate;
  engine::Quaternion _currentRotation{1, 0, 0, 0};
};

}  // namespace game
