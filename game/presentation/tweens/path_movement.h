#pragma once
// PathMovement: moves one transform through a chain of tween points, one after
// another; within a point the move and the turn run together. Each move replaces
// the one running (killed where it stands: the earlier wait ends normally) and is
// awaited until its sequence is killed, which it does itself when it completes, so
// every wait ends normally; only the completion callback tells a finished path from
// an interrupted one. Point scales are never tweened. The tweens run on scaled time.
#include <functional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/base/utils/poses.h"

namespace game {

class PathMovement {
public:
  explicit PathMovement(engine::Ref<engine::Transform> target);
  // Kills the running sequence: its tweens call back into this object.
  ~PathMovement();
  PathMovement(const PathMovement&) = delete;
  PathMovement& operator=(const PathMovement&) = delete;

  // The points are read before the call returns.
  engine::Task<> Move(const std::vector<TweenPoint>& points);
  // `completeCallback` runs when the whole sequence completes (or is skipped).
  engine::Task<> Move(std::function<void()> completeCallback, const std::vector<TweenPoint>& points);
  engine::Task<> MoveTransformOnly(const std::vector<TweenPoint>& points);
  // One point: the position, plus a turn of the local rotation through signed Euler
  // angles: every axis turns by the plain difference of its angles taken in -180..180.
  engine::Task<> MoveNegativeAngles(const TweenPoint& point, std::function<void()> completeCallback = {});
  // Completes the running sequence (last pose, callback), then kills it.
  void Skip();
  // Kills the running sequence where it stands.
  void Stop();

  // How a move fills its sequence for one point.
  class FillPath {
  public:
    explicit FillPath(engine::Ref<engine::Transform> target) : _target(std::move(target)) {}
    virtual ~FillPath() = default;
    virtual void Fill(engine::Sequence& sequence, const TweenPoint& point) = 0;

  protected:
    // The point's local or world position, over its duration.
    engine::Tween MovementTweenFrom(const TweenPoint& point);
    // The point's local or world rotation, over its duration.
    engine::Tween RotationTweenQuaternionFrom(const TweenPoint& point);
    // The local Euler angles from now to the point's, each in -180..180.
    engine::Tween RotateNegativeAngles(const TweenPoint& point);
    void OnRotate(const engine::Vector3& value);

    engine::Ref<engine::Transform> _target;
  };

  class PositionRotation final : public FillPath {
  public:
    using FillPath::FillPath;
    void Fill(engine::Sequence& sequence, const TweenPoint& point) override;
  };

  class PositionOnly final : public FillPath {
  public:
    using FillPath::FillPath;
    void Fill(engine::Sequence& sequence, const TweenPoint& point) override;
  };

  class NegativeAngles final : public FillPath {
  public:
    using FillPath::FillPath;
    void Fill(engine::Sequence& sequence, const TweenPoint& point) override;
  };

private:
  engine::Task<> Run(FillPath& fill, const std::vector<TweenPoint>& points, std::function<void()> completeCallback);

  engine::Ref<engine::Transform> _target;
  engine::Sequence _path;
  PositionRotation _positionRotation;
  PositionOnly _positionOnly;
  NegativeAngles _negativeAngles;
};

}  // namespace game
