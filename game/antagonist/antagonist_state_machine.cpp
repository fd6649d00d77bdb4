/*
 * Keeps one live state object and swaps it through per-state factories. MoveToState runs or queues
 * a request, and Transition retires the old object, makes the new one, enters it and raises the
 * event. Replaced objects wait in _retired until the next Tick. Once Dispose has run, later
 * transition requests are ignored.
 */
#include "game/antagonist/antagonist_state_machine.h"

#include "engine/core/log.h"
#include "game/antagonist/antagonist_body.h"

namespace game {

namespace {
// The closure keeps a reference to the factory and a bare machine pointer, so the factories must
// outlive the machine.
template <class F>
std::function<std::unique_ptr<IAntagonistState>()> Make(F& factory, AntagonistStateMachine* machine) {
  return [&factory, machine]() -> std::unique_ptr<IAntagonistState> { return factory.Create(machine); };
}
}  // namespace

AntagonistStateMachine::AntagonistStateMachine(AntagonistBody& antagonist, LookAroundState::Factory& lookAround,
                                               MoveToPointState::Factory& moveToPoint, ChaseState::Factory& chase,
                                               CatchState::Factory& catchPlayer, DisabledState::Factory& disabled,
                                               StunState::Factory& stun, LinkingState::Factory& linking)
    : _antagonist(antagonist) {
  _states[EnemyState::LookAround] = Make(lookAround, this);
  _states[EnemyState::MoveToPoint] = Make(moveToPoint, this);
  _states[EnemyState::Chase] = Make(chase, this);
  _states[EnemyState::CatchPlayer] = Make(catchPlayer, this);
  _states[EnemyState::Disabled] = Make(disabled, this);
  _states[EnemyState::Stun] = Make(stun, this);
  _states[EnemyState::Linking] = Make(linking, this);
}

AntagonistStateMachine::~AntagonistStateMachine() {
  if (_currentState) _currentState->KillTasks();
}

void AntagonistStateMachine::Retire() {
  if (!_currentState) return;
  _currentState->Dispose();
  _currentState->KillTasks();
  _retired.push_back(std::move(_currentState));
}

void AntagonistStateMachine::Initialize() {
  if (_disposed) return;
  _currentStateType = EnemyState::Disabled;
  _currentState = _states.at(EnemyState::Disabled)();
  _currentState->Init();
}

void AntagonistStateMachine::Tick() {
  // A state left during the last frame may still have had its own call on the stack.
  _retired.clear();
  if (_currentState) _currentState->Update();
}

void AntagonistStateMachine::MoveToState(EnemyState state) {
  if (_disposed) return;
  // ChaseState::Init, for example, asks for LookAround when the player cannot be reached: the
  // request is queued, Chase is announced, then LookAround is entered.
  if (_transitioning) {
    _queued.push_back(state);
    return;
  }
  _transitioning = true;
  try {
    Transition(state);
    while (!_queued.empty() && !_disposed) {
      EnemyState next = _queued.front();
      _queued.pop_front();
      Transition(next);
    }
  } catch (...) {
    // Without this reset the flag would stay set, and later requests would be queued but not run.
    _queued.clear();
    _transitioning = false;
    throw;
  }
  _transitioning = false;
}

void AntagonistStateMachine::Transition(EnemyState state) {
  auto factory = _states.find(state);
  if (factory == _states.end()) {
    engine::Log::Error("State does not exist");
    return;
  }
  // Undoes what DisabledState::Init switched off, before the new state's Init uses the body.
  if (state != EnemyState::Disabled && _currentStateType == EnemyState::Disabled) {
    _antagonist.IsActive = true;
    _antagonist.SetIsBodyEnabled(true);
  }
  // The old state drops its handlers before the new one's constructor subscribes, so the two do
  // not listen together.
  Retire();
  _currentStateType = state;
  _currentState = factory->second();
  _currentState->Init();
  OnStateChanged.Raise(state);
}

void AntagonistStateMachine::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _queued.clear();
  if (_currentState) _currentState->Dispose();
  if (_currentState) _currentState->KillTasks();
}

}  // namespace game
