/*
 * Supplies interchangeable behaviours that the machine, once it has made them, drives through
 * IAntagonistState alone. The machine passes itself to each factory's Create, so a state can ask
 * for the next one. Three states inherit the shared catch test; Catch, Disabled, Stun and Linking
 * implement the interface directly and so skip it. Services are held by reference and must outlive
 * the state, which owns just its flag, event tokens or cancellation source.
 */
#pragma once
// The seven state objects of the antagonist's state machine. A state object lives
// for one stay in its state: it subscribes to what it listens to when it is made,
// Init enters it, Update runs once per frame while it is current, and Dispose
// removes its handlers and cancels its routines.
//
// LookAround, MoveToPoint and Chase share AntagonistState, whose Update first runs
// the catch test (the player not hidden, seeable, in the catch area and
// catchable) and only then the state's own OnUpdate.
#include <memory>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/factory.h"
#include "engine/di/inject.h"
#include "game/antagonist/enemy_state.h"
#include "game/base/utils/async_extensions.h"

namespace game {

// Forward declarations are enough for references, and the machine's own header includes this one,
// so including it here would make a cycle.
class AntagonistStateMachine;
class AntagonistBody;
class AntagonistStats;
class AntagonistEyesSensor;
class AntagonistEarsSensor;
class AgentAnimator;
class CheckNavmesh;
class GameState;
class HidePlayer;
class Patrol;
class Player;
class INavigationLink;
class IThrowable;
struct HearableSound;

// One stay in a state: Init on entry, Update once per frame, Dispose on exit.
class IAntagonistState : public engine::AsyncOwner {
public:
  ~IAntagonistState() override = default;
  virtual void Init() = 0;
  virtual void Update() = 0;
  // Runs before KillTasks, and after a transition the object stays allocated until the next Tick,
  // so handlers have to be removed here rather than in a destructor.
  virtual void Dispose() = 0;
  std::string AsyncOwnerName() const override { return "AntagonistState"; }
};

// Update is final so that a derived state cannot drop the catch test; per-frame work goes in
// OnUpdate.
class AntagonistState : public IAntagonistState {
public:
  void Init() override {}
  void Dispose() override {}
  // The catch test, then OnUpdate.
  void Update() final;

protected:
  AntagonistState(AntagonistStateMachine& machine, AntagonistStats& stats, AntagonistBody& body, Player& player,
                  AntagonistEyesSensor& eyes, HidePlayer& hidePlayer, CheckNavmesh& checkNavmesh)
      : StateMachine(machine),
        Stats(stats),
        Body(body),
        PlayerService(player),
        EyesSensor(eyes),
        Hide(hidePlayer),
        Navmesh(checkNavmesh) {}

  virtual void OnUpdate() {}
  // Seeable and climbing, or a clear catch ray and grounded.
  bool CanCatchPlayer() const;
  // The player on the walkable mesh and a complete path to the player.
  bool CanMoveToPlayer() const;
  // Outside a running transition the change is complete on return and this object has been
  // disposed, so callers should do nothing more with the state afterwards.
  void MoveToState(EnemyState state);

  AntagonistStateMachine& StateMachine;
  AntagonistStats& Stats;
  AntagonistBody& Body;
  Player& PlayerService;
  AntagonistEyesSensor& EyesSensor;
  HidePlayer& Hide;
  CheckNavmesh& Navmesh;
};

// Pauses the patrol: stops the body, plays an interaction or a look around, then goes on to
// MoveToPoint unless sight, sound or a projectile moves it on first.
class LookAroundState : public AntagonistState {
public:
  class Factory : public engine::di::Factory<LookAroundState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, Player&, AntagonistStats&,
                                  AntagonistEyesSensor&, AgentAnimator&, HidePlayer&, CheckNavmesh&,
                                  AntagonistEarsSensor&, Patrol&>;
  LookAroundState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player, AntagonistStats& stats,
                  AntagonistEyesSensor& eyes, AgentAnimator& animator, HidePlayer& hidePlayer,
                  CheckNavmesh& checkNavmesh, AntagonistEarsSensor& ears, Patrol& patrol);

  void Init() override;
  void Dispose() override;

protected:
  void OnUpdate() override;

private:
  engine::Task<> PlayAnimation();
  void GetInSight();
  void HearSound(const HearableSound& sound);
  void ProjectileEnter(IThrowable& item);

  AgentAnimator& _animator;
  AntagonistEarsSensor& _antagonistEars;
  Patrol& _patrol;
  CancellationSource _token;
  // Handles from Subscribe, each needed for its Unsubscribe in Dispose; a handler left behind
  // would call into a destroyed state.
  engine::EventToken _projectileToken, _sightToken, _soundToken;
};

// Walks to Patrol's target. Path completion leads to LookAround, a link to Linking, sight of a
// reachable player to Chase and a projectile to Stun; a changed target position just re-aims the
// walk.
class MoveToPointState : public AntagonistState {
public:
  class Factory : public engine::di::Factory<MoveToPointState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, Player&, AntagonistStats&,
                                  AntagonistEyesSensor&, AgentAnimator&, HidePlayer&, CheckNavmesh&, Patrol&>;
  MoveToPointState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player, AntagonistStats& stats,
                   AntagonistEyesSensor& eyes, AgentAnimator& animator, HidePlayer& hidePlayer,
                   CheckNavmesh& checkNavmesh, Patrol& patrol);

  void Init() override;
  void Dispose() override;

private:
  void PositionChanged();

  AgentAnimator& _animator;
  Patrol& _patrol;
  engine::EventToken _projectileToken, _pathToken, _linkToken, _sightToken, _positionToken;
};

// Gives the body one ChaseTo order on entry and then leaves by events or the catch test, with no
// per-frame steering of its own. IK is enabled for the stay and disabled in Dispose.
class ChaseState : public AntagonistState {
public:
  class Factory : public engine::di::Factory<ChaseState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, Player&, AntagonistStats&,
                                  AntagonistEyesSensor&, AgentAnimator&, HidePlayer&, CheckNavmesh&>;
  ChaseState(AntagonistStateMachine& machine, AntagonistBody& body, Player& player, AntagonistStats& stats,
             AntagonistEyesSensor& eyes, AgentAnimator& animator, HidePlayer& hidePlayer, CheckNavmesh& checkNavmesh);

  void Init() override;
  void Dispose() override;

private:
  void PlayerHided();

  AgentAnimator& _animator;
  engine::EventToken _projectileToken, _pathToken, _linkToken, _sightToken, _hideToken;
};

// Stops the body and asks for no other state itself, so the stay lasts until other code calls
// MoveToState.
class CatchState : public IAntagonistState {
public:
  class Factory : public engine::di::Factory<CatchState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&>;
  CatchState(AntagonistStateMachine&, AntagonistBody& body) : _antagonist(body) {}

  void Init() override;
  void Update() override {}
  // Breaks a link being crossed.
  void Dispose() override;

private:
  AntagonistBody& _antagonist;
};

class DisabledState : public IAntagonistState {
public:
  class Factory : public engine::di::Factory<DisabledState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, AgentAnimator&>;
  DisabledState(AntagonistStateMachine&, AntagonistBody& body, AgentAnimator& animator)
      : _antagonist(body), _animator(animator) {}

  void Init() override;
  void Update() override {}
  void Dispose() override {}

private:
  AntagonistBody& _antagonist;
  AgentAnimator& _animator;
};

// Waits out the delay without listening to the body or the sensors, so a second projectile does
// not restart the stun. Afterwards it picks the catch, the chase or a look around.
class StunState : public IAntagonistState {
public:
  class Factory : public engine::di::Factory<StunState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, GameState&, AgentAnimator&,
                                  AntagonistEyesSensor&, Patrol&>;
  StunState(AntagonistStateMachine& machine, AntagonistBody& body, GameState& gameState, AgentAnimator& animator,
            AntagonistEyesSensor& eyes, Patrol& patrol)
      : _stateMachine(machine),
        _animator(animator),
        _eyesSesor(eyes),
        _gameState(gameState),
        _antagonistBody(body),
        _patrol(patrol) {}

  void Init() override;
  void Update() override {}
  void Dispose() override;

private:
  engine::Task<> StunDelay(engine::CancellationToken token);

  AntagonistStateMachine& _stateMachine;
  AgentAnimator& _animator;
  AntagonistEyesSensor& _eyesSesor;
  GameState& _gameState;
  AntagonistBody& _antagonistBody;
  Patrol& _patrol;
  CancellationSource _token;
};

// Stays while the body crosses a navigation link. It has no projectile or sight handlers, so those
// events do not interrupt the crossing; LinkingEnd or a catch during a climb ends the stay.
class LinkingState : public IAntagonistState {
public:
  class Factory : public engine::di::Factory<LinkingState> {};
  using Inject = engine::di::Ctor<AntagonistStateMachine&, AntagonistBody&, AntagonistEyesSensor&, Player&>;
  LinkingState(AntagonistStateMachine& machine, AntagonistBody& body, AntagonistEyesSensor& eyes, Player& player);

  void Init() override;
  void Update() override;
  void Dispose() override;

private:
  void LinkingEnd();

  AntagonistStateMachine& _stateMachine;
  AntagonistBody& _antagonistBody;
  AntagonistEyesSensor& _eyesSensor;
  Player& _player;
  // Visibility when the link began, kept because LinkingEnd can ask the sensor just for the
  // present.
  bool _playerVisible = false;
  engine::EventToken _linkEndToken;
};

}  // namespace game
