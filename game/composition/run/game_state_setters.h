#pragma once
// The two writers of the run record besides its own loading and clearing.
// GameplaySetter turns a game scene's events into changes of the record (lives,
// visibility, abduction, pause, the end of a continue); MenuSetter follows the
// menu's intro and the start or continue of a run. Both live with their scene
// and remove their handlers when disposed.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/utils/subscriptions.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/core/pause/pause.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/continuous/hide_player.h"
#include "game/ui/intro.h"
#include "game/ui/start_game.h"

namespace game {

class GameState::GameplaySetter : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameState&, HidePlayer&, ContinuousControl&, IPlayerAbduction&, ICatchPlayer&,
                                  IGameEnd&, Pause&, EPOneData::PlotEPOne&, AntagonistEyesSensor&>;
  GameplaySetter(GameState& state, HidePlayer& hide, ContinuousControl& continuousControl, IPlayerAbduction& abduction,
                 ICatchPlayer& catchPlayer, IGameEnd& endGameVariants, Pause& pause, EPOneData::PlotEPOne& plot,
                 AntagonistEyesSensor& antagonistEyesSensor);
  // Removes every handler, then leaves the record unpaused ("Dispose Pause: False").
  void Dispose() override;

private:
  void EnterShelter();
  void ExitShelter();
  void EnterContinuous(IPermissive& permissive);
  void ExitContinuous();
  void PermessionsChanged(IPermissive& permissive);
  void CatchPlayer();
  void Abduct(game::AbductionType type);
  void AbductToCurrentScene(game::AbductionType type);
  void AddLife();
  void ChangePause();
  void DropContinueState();

  GameState& _state;
  HidePlayer& _hide;
  ContinuousControl& _continuousControl;
  IPlayerAbduction& _abduction;
  ICatchPlayer& _catchPlayer;
  IGameEnd& _endGameVariants;  // the scene's EndGameVariants
  Pause& _pause;
  EPOneData::PlotEPOne& _plot;
  AntagonistEyesSensor& _antagonistEyesSensor;
  Subscriptions _subscriptions;
};

class GameState::MenuSetter : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameState&, Intro&, StartGame&>;
  MenuSetter(GameState& state, Intro& intro, StartGame& startGame);
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

private:
  GameState& _state;
  Intro& _intro;
  StartGame& _startGame;
  Subscriptions _subscriptions;
};

}  // namespace game
