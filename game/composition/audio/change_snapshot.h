#pragma once
// ChangeSnapshot: the audio director of a game scene. It answers modal
// interactions, page changes, radio calls, the pause, the catch, the travel and
// the chase with a mixer snapshot, a music change on one of the two players, a
// cue on the shared one-shot source, or a swap of which player is paused. The
// swap lands half the smooth duration later on unscaled time; a newer swap
// cancels a waiting one. Whether a swap is needed is judged against the swap
// that waits, if one does, so that going back before it lands undoes it. The
// pause itself only sets the listener pause.
// GameplaySound plays the new-hint cue with a cooldown.
#include <optional>
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/chase.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/game_over.h"
#include "game/base/contracts/radio.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/base/contracts/page_changer.h"
#include "game/base/utils/async_extensions.h"
#include "game/composition/scenes/travel.h"
#include "game/core/pause/pause.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/continuous/continuous_control.h"
#include "game/ui/hints/hints_visualizer.h"

namespace game {

class ChangeSnapshot : public engine::AsyncOwner, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Gameplay = engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>;
  using Menu = engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject>;
  using Inject = engine::di::Ctor<Gameplay, Menu, SoundsData&, SceneTransfer&, IRadioCall&, IPageChanger&,
                                  ContinuousControl&, Pause&, ICatchPlayer&, Travel&, Chase&, IGameOver*>;
  ChangeSnapshot(Gameplay gameplay, Menu menu, SoundsData& soundsData, SceneTransfer& sceneTransfer,
                 IRadioCall& radioCall, IPageChanger& pageChanger, ContinuousControl& continuousControl, Pause& pause,
                 ICatchPlayer& catchPlayer, Travel& travel, Chase& chase, IGameOver* endGameVariants);

  void Initialize() override;
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "ChangeSnapshot"; }

private:
  void ContinuousStarted(IPermissive& permissive);
  void ContinuousEnded();
  void PageOpened(GamePageType page);
  void RadioEnded();
  void EndChase();
  void PlayCurentSceneClip(float duration);

  void SetGameSnapshot();
  void SetRadioSnapshot();
  void SetDriveSnapshot();
  void SetCursceneSnapshot();
  void SetMenuSnapshot();
  void PauseMenu();
  void PuaseGameplay();
  void SwitchPause(bool gameplayPause);
  engine::Task<> Swap(bool gameplayPause, engine::CancellationToken token);
  engine::Task<> PlayMenuMusic();

  SoundsPlayer& _gameplay;
  SoundsPlayer& _menu;
  SoundsData& _soundsData;
  SceneTransfer& _sceneTransfer;
  IRadioCall& _radioCall;
  IPageChanger& _pageChanger;
  ContinuousControl& _continuousControl;
  Pause& _pause;
  ICatchPlayer& _catchPlayer;
  Travel& _travel;
  Chase& _chase;
  IGameOver* _endGameVariants;
  CancellationSource _token;
  // The gameplay player's pause a waiting swap will set, if one waits.
  std::optional<bool> _pendingSwap;
  engine::EventToken _start, _end, _page, _radioStart, _radioEnd, _pauseChanged, _catch, _travelToken, _chaseStart,
      _chaseEnd;
};

class GameplaySound : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<HintsVisualizer&, SoundsData&, ChangeSnapshot::Gameplay>;
  GameplaySound(HintsVisualizer& hintsVisualizer, SoundsData& soundsData, ChangeSnapshot::Gameplay gameplay);

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "GameplaySound"; }

private:
  void PlayHintSound();
  engine::Task<> Cooldown(engine::CancellationToken token);

  HintsVisualizer& _hintsVisualizer;
  SoundsData& _soundsData;
  SoundsPlayer& _gameplay;
  CancellationSource _token;
  bool _delay = false;
  engine::EventToken _hint;
};

}  // namespace game
