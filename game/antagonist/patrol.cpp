/*
 * Turns events and the distance to the player into one target. Nearly every handler ends in
 * SetTargetPoint, which stores the target and raises OnPositionChanged, so listeners react to that
 * one event whatever the cause. The interest is kept apart from the target: it is cleared when the
 * target is the player or a noise, and otherwise names the point whose interaction may follow.
 * Dispose drops the subscriptions made in the constructor.
 */
#include "game/antagonist/patrol.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace math = engine::math;

namespace {
constexpr float kArrivalTolerance = 0.001f;
}  // namespace

// The component test comes first, so a way point in the scene is logged under its object's name
// even if a later test would match it too.
std::string WayPointName(const IWayPoint* point) {
  if (!point) return {};
  if (auto* component = dynamic_cast<const engine::Component*>(point)) return component->gameObject().Name();
  if (dynamic_cast<const Player*>(point)) return "Player";
  if (dynamic_cast<const Patrol::FakeWayPoint*>(point)) return "FakeWayPoint";
  if (dynamic_cast<const WayPoint::PatrolInterest*>(point)) return "PatrolInterest";
  if (dynamic_cast<const ShelterInterest*>(point)) return "ShelterInterest";
  return "IWayPoint";
}

Patrol::Patrol(Player& player, AntagonistBody& antagonist, GetInterest& getInterest, HidePlayer& hidePlayer,
               AntagonistEyesSensor& eyes, AntagonistEarsSensor& ears, CheckNavmesh& checkNavmesh,
               AntagonistStateMachine& stateMachine, AntagonistStats& stats)
    : _player(player),
      _antagonist(antagonist),
      _getInterest(getInterest),
      _hidePlayer(hidePlayer),
      _antagonistEyes(eyes),
      _antagonistEars(ears),
      _checkNavmesh(checkNavmesh),
      _antagonistStateMachine(stateMachine),
      _stats(stats) {
  _linkStartToken = _antagonist.OnLinkingStart.Subscribe(this, &Patrol::LinkingStart);
  _linkEndToken = _antagonist.OnLinkingEnd.Subscribe(this, &Patrol::LinkingEnd);
  _pathToken = _antagonist.OnPathComplete.Subscribe(this, &Patrol::PathComplete);
  _hideToken = _hidePlayer.OnEnter.Subscribe(this, &Patrol::PlayerHide);
  _sightToken = _antagonistEyes.OnGetOutSight.Subscribe(this, &Patrol::GetOutSight);
  _soundToken = _antagonistEars.OnHearSound.Subscribe(this, &Patrol::HearSound);
  _navmeshToken = _checkNavmesh.OnPositionAtNavmeshChanged.Subscribe(this, &Patrol::PositionAtNavmeshChanged);
  _stateToken = _antagonistStateMachine.OnStateChanged.Subscribe(this, &Patrol::StateChanged);
  // A change in the points therefore replaces the current target, even when that is the player.
  _pointsToken = _getInterest.OnPointsChanged.Subscribe(this, &Patrol::RecalculatePoint);
}

void Patrol::Dispose() {
  _antagonist.OnLinkingStart.Unsubscribe(_linkStartToken);
  _antagonist.OnLinkingEnd.Unsubscribe(_linkEndToken);
  _antagonist.OnPathComplete.Unsubscribe(_pathToken);
  _hidePlayer.OnEnter.Unsubscribe(_hideToken);
  _antagonistEyes.OnGetOutSight.Unsubscribe(_sightToken);
  _antagonistEars.OnHearSound.Unsubscribe(_soundToken);
  _checkNavmesh.OnPositionAtNavmeshChanged.Unsubscribe(_navmeshToken);
  _antagonistStateMachine.OnStateChanged.Unsubscribe(_stateToken);
  _getInterest.OnPointsChanged.Unsubscribe(_pointsToken);
}

void Patrol::SetTargetPoint(IWayPoint* value) {
  // A second noise moves the same fake point, so comparing pointers alone would miss it. Setting
  // null over null raises nothing, but going from a point to null does, so listeners must accept
  // an empty target.
  const bool isNew = value == &_fakeWayPoint || value != _target;
  _target = value;
  engine::Log::Info("Way point: {0}, is new: {1}", WayPointName(value), isNew);
  if (isNew) OnPositionChanged.Raise();
}

void Patrol::RecalculatePoint() {
  IPointOfInterest* point = nullptr;
  if (!_getInterest.TryGetPointOfInterest(point, 2.5f) || !point) {
    engine::Log::Error("Cannot get point");
    return;
  }
  // Set before the target, because SetTargetPoint raises the event at once and a listener may read
  // the interest.
  _interest = point;
  SetTargetPoint(point);
  engine::Log::Info("Point recalculated");
}

bool Patrol::CheckPathCompleted(const IWayPoint& wayPoint) const {
  engine::Vector3 onMesh;
  // The distance is taken to the point's place on the mesh, not to the point itself. A point with
  // no mesh near it never counts as reached.
  if (!CheckNavmesh::CheckPosition(wayPoint.Position(), 0.25f, onMesh)) return false;
  // The agent halts right at its stopping distance; a millimetre's rounding still counts as there.
  return math::Distance(_antagonist.Position(), onMesh) < _antagonist.StoppingDistance() + kArrivalTolerance;
}

void Patrol::TargetPlayer() {
  _interest = nullptr;
  SetTargetPoint(&_player);
}

// The two limits keep the target from flickering. At 26 the player becomes the target, at 22
// nothing changes, and at 19 a point of interest is picked again. While the player is off the mesh
// or out of reach, _repath stays false and the next tick tries again.
void Patrol::Tick() {
  const float distance = math::Distance(_antagonist.Position(), _player.Position());
  if (distance > 25 && !_repath) {
    if (!_checkNavmesh.PlayerAtNavmesh()) return;
    if (_antagonist.CanMoveTo(_player)) {
      TargetPlayer();
      _repath = true;
    }
    return;
  }
  if (distance <= 20 && _repath) {
    RecalculatePoint();
    _repath = false;
  }
}

void Patrol::LinkingStart(INavigationLink&) { _linkingVisible = _antagonistEyes.IsPlayerVisible(); }

// Uses the sight noted when the link began, not the present one, and clears it so that it serves a
// single crossing.
void Patrol::LinkingEnd() {
  if (_linkingVisible) TargetPlayer();
  _linkingVisible = false;
}

// A path can end short of its target; the target is then dropped. On a real arrival it stays, so
// the interest there can still be played.
void Patrol::PathComplete() {
  if (_antagonistStateMachine.CurrentState() == EnemyState::Chase) return;
  if (!_target || CheckPathCompleted(*_target)) return;
  engine::Log::Info("Distance {0}, remaining {1}", math::Distance(_antagonist.Position(), _target->Position()),
                    _antagonist.StoppingDistance());
  SetTargetPoint(nullptr);
}

void Patrol::PlayerHide() {
  const float distance = math::Distance(_player.Position(), _antagonist.Position());
  // Near the player the shelter is certain to be noticed. With a spot distance of 5, hiding at 4
  // gives 100, while hiding at 8 gives the stats' chance. The roll comes last in the condition, so
  // it is made only if the player was in view.
  const int chance = distance > _stats.SpotChanceDistance() ? _stats.ShelterHideChance() : 100;
  if (_stats.CanSeePlayer() && _antagonistEyes.IsPlayerVisible() && ExtensionUtilities::GetPercentageChance(chance)) {
    IShelter* shelter = _hidePlayer.CurrentShelter();
    _interest = shelter;
    SetTargetPoint(shelter);
  }
}

void Patrol::GetOutSight() {
  // The target is the player itself, not the place where it was last seen.
  if (!_hidePlayer.IsHid() && _checkNavmesh.PlayerAtNavmesh() && _antagonist.CanMoveTo(_player)) TargetPlayer();
}

// The noise must be on the mesh and within reach before the fake point is moved, so a rejected
// noise leaves the current target untouched.
void Patrol::HearSound(const HearableSound& sound) {
  if (_antagonistStateMachine.CurrentState() == EnemyState::Chase) return;
  if (!CheckNavmesh::CheckPosition(sound.Position, 1)) return;
  if (!_antagonist.CanMoveTo(sound.Position)) return;
  _fakeWayPoint.SetPosition(sound.Position);
  _interest = nullptr;
  SetTargetPoint(&_fakeWayPoint);
}

void Patrol::PositionAtNavmeshChanged() {
  const AttentivenessType level = _stats.AttentivenessType();
  if (level != AttentivenessType::Chasing && level != AttentivenessType::Searching) return;
  // An interest of this type is kept, so repeated mesh changes do not send the antagonist from one
  // such point to another.
  if (_interest && _interest->InterestType() == InterestType::Crouch) return;
  if (_checkNavmesh.PlayerAtNavmesh()) return;
  IPointOfInterest* point = nullptr;
  if (_getInterest.TryGetAroundPlayerBy(InterestType::Crouch, point, 0) && point) {
    _interest = point;
    SetTargetPoint(point);
  }
}

// Leaving the chase clears the target only if it is still the player. A shelter chosen by
// PlayerHide during the chase survives the change of state.
void Patrol::StateChanged(EnemyState state) {
  if (state == EnemyState::Chase) {
    TargetPlayer();
  } else if (_target == &_player) {
    SetTargetPoint(nullptr);
  }
}

}  // namespace game
