/*
 * Picks the next point of interest by narrowing the current way points with navigation queries and
 * asking the remaining ones in turn for a usable point, falling back on the nearest to the player.
 * Trigger events replace the whole point list, so each search works on the zone set last. The
 * constructor's subscriptions point to this object, so Dispose must run while it, the triggers and
 * the abduction still exist.
 */
#include "game/antagonist/get_interest.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/math.h"

namespace game {

namespace math = engine::math;

GetInterest::GetInterest(AntagonistBody& antagonistBody, Player& player, AntagonistStats& stats,
                         PlayerAbduction& abduction, std::vector<WayPoint*>* patrolPoints,
                         std::vector<PatrolChangeTrigger*>* patrolTriggers)
    : _antagonistBody(antagonistBody), _player(player), _stats(stats), _abduction(abduction) {
  // The default points are required, while null triggers just mean that the zone never changes.
  if (!patrolPoints) throw std::runtime_error("Patrol points cannot be null");
  _patrolPoints = *patrolPoints;
  if (patrolTriggers) _patrolTriggers = *patrolTriggers;
  for (PatrolChangeTrigger* trigger : _patrolTriggers)
    _triggerTokens.push_back(trigger->OnPlayerEnter.Subscribe(this, &GetInterest::PlayerEnter));
  _abductionToken = _abduction.OnAbductAnimationEnd().Subscribe(this, &GetInterest::AbductAnimationEnd);
}

void GetInterest::Dispose() {
  // Tokens were stored in trigger order, so index i pairs the two lists. They are cleared
  // afterwards, so Dispose is to be called once.
  for (std::size_t i = 0; i < _patrolTriggers.size(); ++i) _patrolTriggers[i]->OnPlayerEnter.Unsubscribe(_triggerTokens[i]);
  _triggerTokens.clear();
  _abduction.OnAbductAnimationEnd().Unsubscribe(_abductionToken);
}

bool GetInterest::TryGetPointOfInterest(IPointOfInterest*& interest, float minDistance) {
  // A copy, because refused points are erased from it while the zone's own list must stay whole.
  std::vector<WayPoint*> candidates = _patrolPoints;
  std::vector<WayPoint*> found;
  auto drop = [&candidates](WayPoint* point) { std::erase(candidates, point); };
  if (_stats.AttentivenessType() == AttentivenessType::Searching) {
    if (!AroundPlayer(candidates, minDistance, found)) return NearestPoint(candidates, interest);
  } else {
    // Outside Searching the caller's minDistance isn't used; 2.5 takes its place.
    if (candidates.empty() ||
        !_navigation.TryGetPointsInSphere(candidates, _player.Position(), _antagonistBody.Position(), 2.5f,
                                          _stats.SphereRadius(), found))
      return NearestPoint(candidates, interest);
  }
  for (WayPoint* point : found) {
    if (point->TryGetPoint(interest)) return true;
    // Keeps NearestPoint from asking the same point again: if A is found among A, B and C but
    // refuses, only B and C are left.
    drop(point);
  }
  return NearestPoint(candidates, interest);
}

bool GetInterest::AroundPlayer(const std::vector<WayPoint*>& candidates, float minDistance,
                               std::vector<WayPoint*>& found) const {
  const engine::Vector3 antagonist = _antagonistBody.Position();
  const engine::Vector3 direction = _player.Position() - antagonist;
  const float distance = math::Magnitude(direction);
  // The triangle reaches past the player: at distance 10 with an addition of 3 it is 13 deep.
  if (_navigation.TryGetPointsFrustum(candidates, antagonist, direction, antagonist, minDistance,
                                      distance + _stats.FrustumAddition(), found))
    return true;
  // Second choice, with half the usual radius: 8 becomes 4.
  return _navigation.TryGetPointsInSphere(candidates, _player.Position(), antagonist, minDistance,
                                          _stats.SphereRadius() * 0.5f, found);
}

// Takes the list by value so that it can sort it. Points equally far from the player keep their
// order, and an empty list or a refusal by all of them sets interest to null.
bool GetInterest::NearestPoint(std::vector<WayPoint*> candidates, IPointOfInterest*& interest) const {
  const engine::Vector3 player = _player.Position();
  std::stable_sort(candidates.begin(), candidates.end(), [&player](WayPoint* a, WayPoint* b) {
    return math::Distance(player, a->transform().Position()) < math::Distance(player, b->transform().Position());
  });
  for (WayPoint* point : candidates)
    if (point->TryGetPoint(interest)) return true;
  interest = nullptr;
  return false;
}

bool GetInterest::TryGetAroundPlayerBy(InterestType type, IPointOfInterest*& interest, float minDistance) {
  std::vector<WayPoint*> found;
  // Returns without writing interest and without trying the nearest point, so callers must go by
  // the result.
  if (!AroundPlayer(_patrolPoints, minDistance, found)) return false;
  for (WayPoint* point : found)
    if (point->TryGetPointBy(type, interest)) return true;
  interest = nullptr;
  return false;
}

void GetInterest::PlayerEnter(PatrolChangeTrigger& trigger) {
  // Entering the current zone again neither rebuilds the list nor raises the event.
  if (&trigger == _currentTrigger) return;
  _currentTrigger = &trigger;
  _patrolPoints.clear();
  for (const auto& point : trigger.GetPoints())
    if (point) _patrolPoints.push_back(point.Get());
  // Raised last, so that listeners reading CurrentPoints see the new zone.
  OnPointsChanged.Raise();
}

void GetInterest::AbductAnimationEnd() {
  // Goes through PlayerEnter, so nothing happens if the first zone is already current; without
  // triggers the default points stay.
  if (!_patrolTriggers.empty()) PlayerEnter(*_patrolTriggers.front());
}

}  // namespace game
