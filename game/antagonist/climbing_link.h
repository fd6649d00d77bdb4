#pragma once
// ClimbingLink: the link component of a ladder. Its hooks, in climbing order, are
// the grip poses of the climb; each step between two hooks is a share of the whole
// climb, the first hook's duration over the durations of all hooks but the last.
// StartClimbing runs a Climbing over the ladder at _linkSpeed (progress per
// second, the whole ladder being 0 to 1); Stop holds that speed at 0, Resume and
// every new climb restore it. The link disposes the climbing only when the climb
// ended with the link's token uncancelled: a broken climb keeps it for its Break.
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/hook_point.h"
#include "game/antagonist/navigation_link.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/poses.h"

namespace game {

class Climbing;

class ClimbingLink : public engine::Component, public INavigationLink {
public:
  // What a climb reads of its ladder, taken when the link is created.
  struct Data {
    std::vector<engine::Ref<HookPoint>> Hooks;
    engine::Ref<engine::Transform> Ladder, StartPoint, EndPoint;
    engine::AnimationCurve Curve;
    std::vector<PathSegment> Segments;
    float TransitionToStart = 0;
  };

  engine::Task<> StartClimbing(std::shared_ptr<Climbing> climbing);

  engine::Transform* EndPoint() const override { return _endPoint.Get(); }
  LinkType Type() const override { return LinkType::Climbing; }
  void Break() override;
  void Stop() override { _linkSpeed = 0; }
  void Resume() override { _linkSpeed = _startSpeed; }

  const std::vector<PathSegment>& Segments() const { return _segments; }
  const std::vector<engine::Ref<HookPoint>>& Hooks() const { return _hooks; }
  float LinkSpeed() const { return _linkSpeed; }

  template <class V>
  void Fields(V& v) {
    v("_hooks", _hooks);
    v("_ladder", _ladder);
    v("_startPoint", _startPoint);
    v("_endPoint", _endPoint);
    v("_curve", _curve);
    v("_linkSpeed", _linkSpeed);
    v("_transitionToStart", _transitionToStart);
  }

  // The steps of a ladder: one per pair of neighbouring hooks, its length the first
  // hook's duration over the summed durations of all hooks but the last.
  static std::vector<PathSegment> MakeSegments(const std::vector<engine::Ref<HookPoint>>& hooks);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  std::vector<engine::Ref<HookPoint>> _hooks;
  engine::Ref<engine::Transform> _ladder;
  engine::Ref<engine::Transform> _startPoint, _endPoint;
  engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _linkSpeed = 1;
  float _transitionToStart = 0.5f;
  CancellationSource _token;
  std::shared_ptr<Climbing> _climbing;
  std::vector<PathSegment> _segments;
  Data _data;
  float _startSpeed = 1;
};

}  // namespace game
