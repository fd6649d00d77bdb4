/*
 * Decides once, in Initialize, whether the ending is open, and plays it when the player interacts.
 * Initialize has to run first, because OnInteract relies on its result.
 */
#include "game/composition/mechanisms/end_game_interaction.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void EndGameInteraction::Initialize() {
  // A repeated call must not add this object to the exit scene twice.
  if (_initialized) return;
  _initialized = true;
  _completed = _compliteCondition->CheckComplete();
  if (_completed) _exitScene->Add(this, kExitPriority);
}

void EndGameInteraction::OnInteract(Player&) {
  if (!_completed) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  // Read before the completion clears the run, which resets the time.
  const float playTime = _clearTimeCounter->GameTime;
  _gameCompleted = true;
  // Completes the run before the cut-scene starts, so the completion does not depend on the
  // cut-scene finishing.
  _completeGame->Complete();
  PlayEnd(playTime).Forget();
}

engine::Task<> EndGameInteraction::PlayEnd(float playTime) {
  if (CutScenePlayer* cutscene = _cutscene.Get())
    co_await cutscene->Play();
  else
    engine::Log::Error("{0}: EndGameInteraction has no end cut-scene", gameObject().Path());
  if (EndGameView* view = _endGame.Get())
    view->Open(playTime).Forget();
  else
    engine::Log::Error("{0}: EndGameInteraction has no end-of-game screen", gameObject().Path());
  // Raised even if the cut-scene or screen is missing, and without waiting for the screen to
  // finish opening.
  OnStart.Raise();
}

engine::Task<> EndGameInteraction::EndGame(EndGameType type) {
  if (type != EndGameType::EndGame) co_return;
  if (EndGameView* view = _endGame.Get()) co_await view->Close();
}

}  // namespace game
