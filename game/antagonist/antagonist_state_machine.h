#pragma once
// AntagonistStateMachine: the antagonist's behaviour over EnemyState. Each frame
// the current state object's Update runs; sensors, the body and other services
// move it on through MoveToState, the only way to change state. Every transition
// makes a fresh state object through that state's factory and enters it, then
// raises OnStateChanged. A transition asked for while another is running (from a
// state's entry or from a handler of OnStateChanged) waits until that one has
// raised its event, so every event names the state that is current by then.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_states.h"
#include "game/antagonist/enemy_state.h"

namespace game {

class AntagonistStateMachine : public engine::di::IInitializable,
                               public engine::di::ITickable,
                               public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<AntagonistBody&, LookAroundState::Factory&, MoveToPointState::Factory&,
                                  ChaseState::Factory&, CatchState::Factory&, DisabledState::Factory&,
                                  StunState::Factory&, LinkingState::Factory&>;
  AntagonistStateMachine(AntagonistBody& antagonist, LookAroundState::Factory& lookAround,
                         MoveToPointState::Factory& moveToPoint, ChaseState::Factory& chase,
                         CatchState::Factory& catchPlayer, DisabledState::Factory& disabled, StunState::Factory& stun,
                         LinkingState::Factory& linking);
  ~AntagonistStateMachine() override;

  // Enters Disabled without an event.
  void Initialize() override;
  void Tick() override;
  void MoveToState(EnemyState state);
  void Dispose() override;

  EnemyState CurrentState() const { return _currentStateType; }
  engine::Event<EnemyState> OnStateChanged;

private:
  void Transition(EnemyState state);
  // Disposes the current state object and keeps it until the next frame.
  void Retire();

  std::map<EnemyState, std::function<std::unique_ptr<IAntagonistState>()>> _states;
  AntagonistBody& _antagonist;
  std::unique_ptr<IAntagonistState> _currentState;
  EnemyState _currentStateType = EnemyState::Disabled;
  bool _disposed = false;
  bool _transitioning = false;
  std::deque<EnemyState> _queued;
  std::vector<std::unique_ptr<IAntagonistState>> _retired;
};

}  // namespace game
