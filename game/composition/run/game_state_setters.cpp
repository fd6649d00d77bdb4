/*
 * Keeps GameState in step with play by turning events into writes on it: GameplaySetter during a
 * scene, MenuSetter from the menu. Visibility is written by several handlers, and hiding takes
 * precedence over continuous actions. A catch and the abduction after it form a pair: the first
 * sets IsAbducted, the second clears it. Continue crosses both classes, set by the menu's choice
 * and dropped once the plot state has initialized.
 */
#include "game/composition/run/game_state_setters.h"

#include <memory>

#include "engine/core/log.h"

namespace game {

namespace {
using Handler = EventSubscription<engine::Event<>>;
using PermissiveHandler = EventSubscription<engine::Event<IPermissive&>, IPermissive&>;
using AbductionHandler = EventSubscription<engine::Event<AbductionType>, AbductionType>;
}  // namespace

GameState::GameplaySetter::GameplaySetter(GameState& state, HidePlayer& hide, ContinuousControl& continuousControl,
                                          IPlayerAbduction& abduction, ICatchPlayer& catchPlayer,
                                          IGameEnd& endGameVariants, Pause& pause, EPOneData::PlotEPOne& plot,
                                          AntagonistEyesSensor& antagonistEyesSensor)
    : _state(state), _hide(hide), _continuousControl(continuousControl), _abduction(abduction),
      _catchPlayer(catchPlayer), _endGameVariants(endGameVariants), _pause(pause), _plot(plot),
      _antagonistEyesSensor(antagonistEyesSensor) {
  // The handlers capture this, so the object must stay at the same address until Dispose removes
  // them.
  _subscriptions.Add(std::make_shared<Handler>(_hide.OnEnter, [this] { EnterShelter(); }))
      .Add(std::make_shared<Handler>(_hide.OnExit, [this] { ExitShelter(); }))
      .Add(std::make_shared<PermissiveHandler>(_continuousControl.OnContiniousStart,
                                               [this](IPermissive& p) { EnterContinuous(p); }))
      .Add(std::make_shared<Handler>(_continuousControl.OnContiniousEnd, [this] { ExitContinuous(); }))
      .Add(std::make_shared<PermissiveHandler>(_continuousControl.OnContiniousChanged,
                                               [this](IPermissive& p) { PermessionsChanged(p); }))
      .Add(std::make_shared<Handler>(_catchPlayer.OnCatch(), [this] { CatchPlayer(); }))
      .Add(std::make_shared<AbductionHandler>(_abduction.OnAbduct(), [this](game::AbductionType t) { Abduct(t); }))
      .Add(std::make_shared<AbductionHandler>(_abduction.OnAbductedInCurrentScene(),
                                              [this](game::AbductionType t) { AbductToCurrentScene(t); }))
      .Add(std::make_shared<Handler>(_endGameVariants.OnLifeAdded(), [this] { AddLife(); }))
      .Add(std::make_shared<Handler>(_pause.OnPauseChanged, [this] { ChangePause(); }))
      .Add(std::make_shared<Handler>(_plot.OnStateInitialized, [this] { DropContinueState(); }));
}

void GameState::GameplaySetter::Dispose() {
  // Handlers go first, so that no later pause event can set the flag again. The flag is then
  // cleared by hand, because _state is a separate object that would keep a true left by a paused
  // exit.
  _subscriptions.UnsubscribeAll();
  _state.SetIsPause(false);
  engine::Log::Info("Dispose Pause: {0}", _state.IsPause());
}

// A player seen while hiding stays visible.
void GameState::GameplaySetter::EnterShelter() { _state.SetCanSeePlayer(_antagonistEyesSensor.IsPlayerVisible()); }

void GameState::GameplaySetter::ExitShelter() { _state.SetCanSeePlayer(true); }

void GameState::GameplaySetter::EnterContinuous(IPermissive& permissive) {
  // While the player is hidden, the result stored by EnterShelter stands, whatever the action
  // permits.
  if (_hide.IsHid()) return;
  _state.SetCanSeePlayer(permissive.Permessions().CanAntagonistWatch);
}

void GameState::GameplaySetter::PermessionsChanged(IPermissive& permissive) { EnterContinuous(permissive); }

void GameState::GameplaySetter::ExitContinuous() {
  if (_hide.IsHid()) return;
  // Falls back to the tuning's value, not to a plain true, so tuning that keeps the player unseen
  // holds again after the action.
  _state.SetCanSeePlayer(_state.Tuning().CanSeePlayer());
}

// With 3 lives left, a catch passes 2 to SetLifes. IsAbducted then stays set until Abduct, and in
// between ResumeAbduction and LairStart take their abducted branch.
void GameState::GameplaySetter::CatchPlayer() {
  _state.SetLifes(_state.Lifes() - 1);
  _state.SetIsAbducted(true);
  _state.SetCanSeePlayer(false);
  engine::Log::Info("CatchPlayer IsAbducted: {0}, Lifes: {1}", _state.IsAbducted(), _state.Lifes());
}

// The parameter is qualified with game:: because inside GameState the name AbductionType is also
// an accessor.
void GameState::GameplaySetter::Abduct(game::AbductionType type) {
  _state.SetAbductionType(type);
  _state.SetIsAbducted(false);
  _state.SetCanSeePlayer(true);
  engine::Log::Info("Abduct IsAbducted: {0}", _state.IsAbducted());
}

// Unlike Abduct, this records the type alone and leaves IsAbducted and visibility as they are.
void GameState::GameplaySetter::AbductToCurrentScene(game::AbductionType type) { _state.SetAbductionType(type); }

// Both counters go up together: from 2 lives and 0 additional ones, the setters receive 3 and 1.
void GameState::GameplaySetter::AddLife() {
  _state.SetAdditionalLifes(_state.AdditionalLifes() + 1);
  _state.SetLifes(_state.Lifes() + 1);
  engine::Log::Info("AddLife Lifes:{0}", _state.Lifes());
}

void GameState::GameplaySetter::ChangePause() {
  _state.SetIsPause(_pause.IsPause());
  engine::Log::Info("ChangePause Pause:{0}", _state.IsPause());
}

// ResumeAbduction reads Continue to choose the recorded place, so the flag is kept until
// OnStateInitialized; once false, a later call goes straight to Abduct().
void GameState::GameplaySetter::DropContinueState() { _state.Continue = false; }

GameState::MenuSetter::MenuSetter(GameState& state, Intro& intro, StartGame& startGame)
    : _state(state), _intro(intro), _startGame(startGame) {
  _subscriptions.Add(std::make_shared<Handler>(_intro.OnIntro, [this] {
                  engine::Log::Info("DisableIntro");
                  _state.IsIntroPlayed = true;
                }))
      .Add(std::make_shared<Handler>(_startGame.OnStart, [this] { _state.Continue = false; }))
      .Add(std::make_shared<Handler>(_startGame.OnContinue, [this] { _state.Continue = true; }));
}

}  // namespace game
