/*
 * Gathers the ladder's data once in Awake and lends it to each climb together with a token and a
 * live reading of the link's speed.
 */
#include "game/antagonist/climbing_link.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/antagonist/climbing.h"

namespace game {

std::vector<PathSegment> ClimbingLink::MakeSegments(const std::vector<engine::Ref<HookPoint>>& hooks) {
  std::vector<PathSegment> segments;
  if (hooks.size() < 2) return segments;
  float total = 0;
  for (std::size_t i = 0; i + 1 < hooks.size(); ++i) total += hooks[i]->Duration();
  // Written as a negation so that a NaN sum is refused too. Durations 1, 3 and 9 sum to 4 and give
  // shares of 0.25 and 0.75; the 9 is unused.
  if (!(total > 0)) return segments;
  for (std::size_t i = 0; i + 1 < hooks.size(); ++i)
    segments.push_back({hooks[i]->Duration() / total, hooks[i]->HipPoint().Position(), hooks[i + 1]->HipPoint().Position()});
  return segments;
}

void ClimbingLink::Awake() {
  bool complete = true;
  // One missing hook leaves the segments empty, which is logged below.
  for (const engine::Ref<HookPoint>& hook : _hooks) complete = complete && hook;
  if (complete) _segments = MakeSegments(_hooks);
  if (_segments.empty())
    engine::Log::Error("{0}: a ClimbingLink needs two hooks or more whose durations, the last one's left out, sum above 0",
                       gameObject().Path());
  _data = Data{_hooks, _ladder, _startPoint, _endPoint, _curve, _segments, _transitionToStart};
  _startSpeed = _linkSpeed;
}

engine::Task<> ClimbingLink::StartClimbing(std::shared_ptr<Climbing> climbing) {
  Resume();
  _climbing = climbing;
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  co_await climbing->UpdatePosition(_data, token, [this] { return _linkSpeed; });
  if (!token.IsCancellationRequested()) climbing->Dispose();
}

void ClimbingLink::Break() {
  // Cancelled first, so that the climb doesn't go on moving a body whose agent has been given
  // back.
  AsyncExtensions::TryCancel(_token);
  if (_climbing) _climbing->Break();
}

void ClimbingLink::OnDestroy() {
  AsyncExtensions::CancelAndDispose(_token);
  _climbing.reset();
}

}  // namespace game
