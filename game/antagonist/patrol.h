#pragma once
// Patrol: where the antagonist goes when it is not chasing. It holds the target
// (TargetPoint) and the point of interest (Interest); MoveToPoint walks to the
// target and again whenever it changes (OnPositionChanged), LookAround plays the
// interest's interaction on arrival. It re-targets by itself when the player is
// far, sight is lost, a noise is heard, the player hides in view, leaves the mesh
// during a search, a link crossed in view ends, or the enemy state changes.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/check_navmesh.h"
#include "game/antagonist/get_interest.h"
#include "game/base/contracts/way_point.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/player.h"

namespace game {

class Patrol : public engine::di::ITickable, public engine::di::IDisposable {
public:
  // The position of the last heard noise.
  class FakeWayPoint : public IWayPoint {
  public:
    engine::Vector3 Position() const override { return _position; }
    engine::Quaternion Rotation() const override { return _rotation; }
    void SetPosition(const engine::Vector3& position) { _position = position; }
    game::InterestType InterestType() const override { return game::InterestType::Patrol; }
    float Weight() const override { return 1; }
    bool Available() const override { return true; }

  private:
    engine::Vector3 _position{0, 0, 0};
    engine::Quaternion _rotation{1, 0, 0, 0};
  };

  using Inject = engine::di::Ctor<Player&, AntagonistBody&, GetInterest&, HidePlayer&, AntagonistEyesSensor&,
                                  AntagonistEarsSensor&, CheckNavmesh&, AntagonistStateMachine&, AntagonistStats&>;
  Patrol(Player& player, AntagonistBody& antagonist, GetInterest& getInterest, HidePlayer& hidePlayer,
         AntagonistEyesSensor& eyes, AntagonistEarsSensor& ears, CheckNavmesh& checkNavmesh,
         AntagonistStateMachine& stateMachine, AntagonistStats& stats);

  IWayPoint* TargetPoint() const { return _target; }
  // The fake way point always counts as new; OnPositionChanged when new.
  void SetTargetPoint(IWayPoint* value);
  IPointOfInterest* Interest() const { return _interest; }
  void SetInterest(IPointOfInterest* interest) { _interest = interest; }
  // "Cannot get point" when nothing is found; nothing changes then.
  void RecalculatePoint();
  // The antagonist stands at the way point's place on the walkable mesh.
  bool CheckPathCompleted(const IWayPoint& wayPoint) const;
  const FakeWayPoint& Fake() const { return _fakeWayPoint; }

  void Tick() override;
  void Dispose() override;

  engine::Event<> OnPositionChanged;

private:
  void LinkingStart(INavigationLink& link);
  void LinkingEnd();
  void PathComplete();
  void PlayerHide();
  void GetOutSight();
  void HearSound(const HearableSound& sound);
  void PositionAtNavmeshChanged();
  void StateChanged(EnemyState state);
  void TargetPlayer();

  Player& _player;
  AntagonistBody& _antagonist;
  GetInterest& _getInterest;
  HidePlayer& _hidePlayer;
  AntagonistEyesSensor& _antagonistEyes;
  AntagonistEarsSensor& _antagonistEars;
  CheckNavmesh& _checkNavmesh;
  AntagonistStateMachine& _antagonistStateMachine;
  AntagonistStats& _stats;
  FakeWayPoint _fakeWayPoint;
  IWayPoint* _target = nullptr;
  IPointOfInterest* _interest = nullptr;
  bool _linkingVisible = false;
  bool _repath = false;
  engine::EventToken _linkStartToken, _linkEndToken, _pathToken, _hideToken, _sightToken, _soundToken, _navmeshToken,
      _stateToken, _pointsToken;
};

// A way point's text in log lines: an object's name, else its class's name; none is empty.
std::string WayPointName(const IWayPoint* point);

}  // namespace game
