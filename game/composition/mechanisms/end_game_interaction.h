#pragma once
// EndGameInteraction: where a run is completed. Initialize (once, from the lair's
// final plot state) asks whether the episode is complete and, when it is, joins
// the exit-scene queue with priority -1, so that its step runs after every other.
// A use before that, or of an incomplete episode, runs only the invalid actions.
// The first use of a complete episode reads the play time, completes the game
// (the difficulty and its record stored, the run cleared) and, without being
// awaited, plays the end cut-scene, opens the end-of-game screen with that time
// and raises OnStart, which as a note's start pauses the game and hides the
// in-game page. Later uses are ignored: the run is already cleared, and a second
// completion would store a near-zero time as the record. OnEnd is never raised;
// the run leaves from the end-of-game screen, whose ending plays the queue with
// EndGame, and this step then fades the screen out. Other endings pass at once.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/note.h"
#include "game/base/contracts/scene_event.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/complete_game.h"
#include "game/core/end/exit_scene.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/ui/end/end_game_view.h"
#include "game/world/cut_scene_player.h"

namespace game {

class EndGameInteraction : public EnvironmentInteraction, public INote, public IEndGameAnimation {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, INote, IEndGameAnimation>;
  static constexpr int kExitPriority = -1;

  void Construct(IEpisodeCompliteCondition& compliteCondition, ExitScene& exitScene, CompleteGame& completeGame,
                 ClearTimeCounter& clearTimeCounter) {
    _compliteCondition = &compliteCondition;
    _exitScene = &exitScene;
    _completeGame = &completeGame;
    _clearTimeCounter = &clearTimeCounter;
  }

  engine::Event<> OnStart;
  engine::Event<> OnEnd;
  engine::Event<>& NoteStart() override { return OnStart; }
  engine::Event<>& NoteEnd() override { return OnEnd; }

  void Initialize();
  engine::Task<> EndGame(EndGameType type) override;

  bool IsCompleted() const { return _completed; }
  bool IsInitialized() const { return _initialized; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_endGame", _endGame);
    v("_cutscene", _cutscene);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  bool CanInteract() const override { return IsAvailable() && !_gameCompleted; }
  void OnInteract(Player& player) override;

private:
  engine::Task<> PlayEnd(float playTime);

  engine::Ref<EndGameView> _endGame;
  engine::Ref<CutScenePlayer> _cutscene;
  std::vector<engine::InterfaceRef<IEvent>> _invalidInteraction;
  IEpisodeCompliteCondition* _compliteCondition = nullptr;
  ExitScene* _exitScene = nullptr;
  CompleteGame* _completeGame = nullptr;
  ClearTimeCounter* _clearTimeCounter = nullptr;
  bool _completed = false;
  bool _initialized = false;
  // The run was completed here; it is not completed twice.
  bool _gameCompleted = false;
};

}  // namespace game
