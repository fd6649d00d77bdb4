/*
 * Runs the barn sequence as a coroutine in which unset references skip their step or log an error,
 * so that the closing events are still reached.
 */
#include "game/composition/abduction/barn_abduction.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void BarnAbduction::SetFirstAbduction() {
  _isFirst = true;
  SwitchCutscene(_firstAbduction, "_firstAbduction");
}

engine::Task<> BarnAbduction::OnAbduct(Player&, const AbductionEvents& events) {
  if (_itemsGiver) _itemsGiver->DestroyAll();
  if (_weakFence) _weakFence->MoveToState(DisposableState::Available);
  if (_cutscene) {
    co_await _cutscene->Play();
  } else {
    engine::Log::Error("Barn {0} has no cut-scene", gameObject().Name());
  }
  // Read after the await, so a SetFirstAbduction call made during the cut-scene still selects the
  // first-abduction events. The swap to the default animation also waits until playback is over.
  if (_isFirst) {
    SwitchCutscene(_defaultAbduction, "_defaultAbduction");
    ExtensionUtilities::Invoke(_firstAbductionEvents);
  } else {
    ExtensionUtilities::Invoke(events);
  }
}

// A barn whose content lacks the animation keeps the one it has: the
// changer would stop it and throw.
void BarnAbduction::SwitchCutscene(const engine::Ref<BaseAnimation>& animation, const char* field) {
  if (!_cutscene) return;
  if (!animation) {
    engine::Log::Error("Barn {0} has no {1}", gameObject().Name(), field);
    return;
  }
  _cutscene->ChangeAnimation(animation.Get());
}

}  // namespace game
