/*
 * Gathers a way point's patrol spots and placed interests into one list and draws from it by
 * weight. Construct builds that list and an index by type over the same pointers, so it must run
 * before either lookup; both lookups then share Pick. The trigger class merges several player
 * triggers into one event.
 */
#include "game/antagonist/way_point.h"

#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

WayPoint::PatrolInterest::PatrolInterest(engine::Transform& transform, AntagonistStats& stats, AgentAnimator& animator,
                                         float weight)
    : _transform(transform), _stats(stats), _animator(animator), _weight(weight) {
  _timeAvailable.InitTimer();
}

engine::Task<> WayPoint::PatrolInterest::Interact(engine::CancellationToken token) {
  // The cool-down starts on arrival, even if the look-around is then cancelled.
  _timeAvailable.DropTimer();
  co_await LookAroundByLevel(_animator, _stats, token);
}

void WayPoint::Construct(AntagonistStats& stats, AgentAnimator& animator) {
  _stats = &stats;
  _animator = &animator;
  // Clearing first lets Construct run again without doubling entries. The view and the index hold
  // raw pointers to these interests, so all three must be rebuilt together.
  _patrolInterests.clear();
  _weightsView.clear();
  _pointsCache.clear();
  for (const auto& spot : _points)
    if (spot) _patrolInterests.push_back(std::make_unique<PatrolInterest>(*spot, stats, animator, 1.0f));
  for (const auto& interest : _patrolInterests) _weightsView.push_back(interest.get());
  if (_pointsOfInterest)
    for (const auto& interest : *_pointsOfInterest)
      if (interest) _weightsView.push_back(interest.Get());
  // The type is read once here, so a point whose type changes later stays under its old key.
  for (IPointOfInterest* point : _weightsView) _pointsCache[point->InterestType()].push_back(point);
}

bool WayPoint::Pick(const std::vector<IPointOfInterest*>& points, IPointOfInterest*& point) {
  // A point that is cooling down weighs 0. With weights 1, 1 and 2 and the last one cooling down,
  // the first two share the draw equally.
  return ExtensionUtilities::TryGetRandomElementByWeight(
      points, [](IPointOfInterest* p) { return p->Available() ? p->Weight() : 0.0f; }, point);
}

bool WayPoint::TryGetPoint(IPointOfInterest*& point) const { return Pick(_weightsView, point); }

bool WayPoint::TryGetPointBy(InterestType type, IPointOfInterest*& point) const {
  auto found = _pointsCache.find(type);
  // A type that no point has gives false and a null point.
  if (found == _pointsCache.end()) {
    point = nullptr;
    return false;
  }
  return Pick(found->second, point);
}

void TestPoints::Check() {
  std::vector<WayPoint*> candidates;
  for (const auto& point : _pointsTransforms)
    if (point) candidates.push_back(point.Get());
  std::vector<WayPoint*> found;
  _navigation.TryGetPointsFrustum(candidates, transform().Position(), transform().Forward(), transform().Position(), 1,
                                  1, found);
}

void PatrolChangeTrigger::OnEnable() {
  _tokens.clear();
  // An unset trigger still adds an empty token, which keeps token i paired with trigger i for
  // OnDisable.
  for (const auto& trigger : _playerTriggers)
    _tokens.push_back(trigger ? trigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
      OnPlayerEnter.Raise(*this);
    })
                              : engine::EventToken{});
}

void PatrolChangeTrigger::OnDisable() {
  // The second bound keeps the index inside the tokens when there are fewer of them than triggers,
  // as when none were taken.
  for (std::size_t i = 0; i < _playerTriggers.size() && i < _tokens.size(); ++i)
    if (_playerTriggers[i]) _playerTriggers[i]->OnPlayerEnter.Unsubscribe(_tokens[i]);
  _tokens.clear();
}

}  // namespace game
