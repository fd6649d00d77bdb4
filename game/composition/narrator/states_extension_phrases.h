#pragma once
// StatesExtension::Phrases: the narrator's rules in a game scene. It tries the
// pause-wait phrase when the pause timer fires and again at the unpause, the
// long-time phrase when the tasks timer fires (held back while the scene is
// ending), the ads phrase after enough interstitials (held back while ending),
// the last-life phrase after an abduction that left one life (never on Ghost),
// and at each plot-state start the first phrase that is due and not played.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/sounds/sounds_data.h"
#include "game/composition/narrator/gameplay_timers_update.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/exit_scene.h"
#include "game/core/narrator/states_extension.h"
#include "game/core/pause/pause.h"
#include "game/core/run/game_state.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/publisher/advertisement.h"

namespace game {

class StatesExtension::Phrases : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<StatesExtension&, GameState&, Advertisement&, PhrasePlayer&, SoundsData&,
                                  ExitScene&, Travel&, EPOneData::PlotEPOne&, IPlayerAbduction&,
                                  GameplayTimersUpdate&, Pause&>;
  Phrases(StatesExtension& states, GameState& gameState, Advertisement& advertisement, PhrasePlayer& phrasePlayer,
          SoundsData& soundsData, ExitScene& exitScene, Travel& travel, EPOneData::PlotEPOne& plotEPOne,
          IPlayerAbduction& abduction, GameplayTimersUpdate& gameplayTimers, Pause& pause);

  bool Ending() const { return _travel.IsAnimating() || _exitScene.IsEnding(); }

  void Dispose() override;

private:
  bool TryPlay(PhraseData* phrase) { return _phrasePlayer.TryPlay(phrase, _soundsData.PhrasesPriority()); }
  void AdsStop();
  void StateInitialized();
  void Abducted();
  void PauseTimeOver();
  void TasksTimeOver();
  void PauseChanged();

  StatesExtension& _states;
  GameState& _gameState;
  Advertisement& _advertisement;
  PhrasePlayer& _phrasePlayer;
  SoundsData& _soundsData;
  ExitScene& _exitScene;
  Travel& _travel;
  EPOneData::PlotEPOne& _plotEPOne;
  IPlayerAbduction& _abduction;
  GameplayTimersUpdate& _gameplayTimers;
  Pause& _pause;
  engine::EventToken _ads, _state, _abducted, _pauseOver, _tasksOver, _pauseChanged;
};

}  // namespace game
