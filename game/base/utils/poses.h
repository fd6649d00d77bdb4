#pragma once
// Pose records: a placement (TransformPoint), a tween waypoint (TweenPoint)
// and a share of a path (PathSegment). A pose made in content or by its default
// constructor has the identity rotation and unit scale; Zero() is the record
// with every field zero, which an empty random pick hands back.
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace game {

struct TransformPoint {
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  engine::Vector3 Scale{1, 1, 1};
  bool IsLocal = false;  // relative to the parent rather than to the world

  TransformPoint() = default;
  TransformPoint(const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& scale, bool isLocal)
      : Position(position), Rotation(rotation), Scale(scale), IsLocal(isLocal) {}
  static TransformPoint Zero() { return {{0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}, false}; }

  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Rotation", Rotation);
    v("Scale", Scale);
    v("IsLocal", IsLocal);
  }
};

struct TweenPoint {
  TransformPoint Position;
  float Duration = 0;  // seconds
  engine::Ease Ease = engine::Ease::Unset;

  TweenPoint() = default;
  TweenPoint(const TransformPoint& point, float duration, engine::Ease ease) : Position(point), Duration(duration), Ease(ease) {}
  TweenPoint(const engine::Vector3& position, const engine::Quaternion& rotation, bool isLocal, float duration, engine::Ease ease)
      : Position(position, rotation, engine::math::kOne, isLocal), Duration(duration), Ease(ease) {}
  static TweenPoint Zero() { return {TransformPoint::Zero(), 0, engine::Ease::Unset}; }

  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Duration", Duration);
    v("Ease", Ease);
  }
};

struct PathSegment {
  float Length = 0;  // the segment's share of the whole path; the shares of a path add up to 1
  engine::Vector3 StartPosition{0, 0, 0};
  engine::Vector3 TargetPosition{0, 0, 0};

  template <class V>
  void Fields(V& v) {
    v("Length", Length);
    v("StartPosition", StartPosition);
    v("TargetPosition", TargetPosition);
  }
};

}  // namespace game
