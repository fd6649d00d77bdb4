/*
 * Runs the cellar abduction as one coroutine, so the place's events fire only once the cut-scene's
 * task has completed.
 */
#include "game/composition/abduction/cellar_abduction.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

engine::Task<> CellarAbduction::OnAbduct(Player&, const AbductionEvents& events) {
  _lairCurbstone->MoveToState(DisposableState::Available);
  co_await _cutscene->Play();
  ExtensionUtilities::Invoke(events);
}

}  // namespace game
