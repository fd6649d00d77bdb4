#pragma once
// The smoothing followers of the character body: components that follow a
// target transform (their parent when none is set) with smoothing, so that the
// camera glides over steps and small bumps instead of jerking with the body.
//
// SmoothPosition follows the target's position plus LocalPositionOffset (in the
// target's frame); SmoothRotation follows the target's rotation. Each moves once
// a frame (in Update or LateUpdate) a share speed x frame time of the way. It
// keeps its own smoothed pose, so a follower parented to its target still lags
// behind the target's moves. Reset jumps onto the target (after a teleport).
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

enum class FollowerUpdate { Update = 0, LateUpdate = 1 };
ENGINE_ENUM(FollowerUpdate, Update, LateUpdate)

// The target and the update slot the two followers share.
class SmoothFollower : public engine::Component {
public:
  engine::Transform* Target() const { return target.Get(); }

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("updateType", updateType);
  }

protected:
  // Jumps onto the target.
  virtual void Reset() = 0;
  // One frame's share of the way.
  virtual void SmoothUpdate() = 0;

  void Awake() override;
  void OnEnable() override { Reset(); }
  void Update() override;
  void LateUpdate() override;

  engine::Ref<engine::Transform> target;

private:
  FollowerUpdate updateType = FollowerUpdate::LateUpdate;
};

class SmoothPosition : public SmoothFollower {
public:
  const engine::Vector3& LocalPositionOffset() const { return localPositionOffset; }
  void SetLocalPositionOffset(const engine::Vector3& offset) { localPositionOffset = offset; }
  // Where the follower is headed: the target's position plus the offset.
  engine::Vector3 GoalPosition() const;
  void ResetCurrentPosition() { Reset(); }

  template <class V>
  void Fields(V& v) {
    SmoothFollower::Fields(v);
    v("lerpSpeed", lerpSpeed);
    v("localPositionOffset", localPositionOffset);
  }

protected:
  void Reset() override;
  void SmoothUpdate() override;

private:
  float lerpSpeed = 20;
  engine::Vector3 localPositionOffset{0, 0, 0};
  engine::Vector3 _currentPosition{0, 0, 0};
};

class SmoothRotation : public SmoothFollower {
public:
  void ResetCurrentRotation() { Reset(); }

  template <class V>
  void Fields(V& v) {
    SmoothFollower::Fields(v);
    v("smoothSpeed", smoothSpeed);
  }

protected:
  void Reset() override;
  void SmoothUpdate() override;

private:
  float smoothSpeed = 20;
  engine::Quaternion _currentRotation{1, 0, 0, 0};
};

}  // namespace game
