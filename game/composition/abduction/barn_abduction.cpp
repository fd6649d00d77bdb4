#include "game/composition/abduction/barn_abduction.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void BarnAbduction::SetFirstAbduction() {
  _isFirst = true;
  if (_cutscene) _cutscene->ChangeAnimation(_firstAbduction.Get());
}

engine::Task<> BarnAbduction::OnAbduct(Player&, const AbductionEvents& events) {
  if (_itemsGiver) _itemsGiver->DestroyAll();
  if (_weakFence) _weakFence->MoveToState(DisposableState::Available);
  if (_cutscene) {
    co_await _cutscene->Play();
  } else {
    engine::Log::Error("Barn {0} has no cut-scene", gameObject().Name());
  }
  if (_isFirst) {
    if (_cutscene) _cutscene->ChangeAnimation(_defaultAbduction.Get());
    ExtensionUtilities::Invoke(_firstAbductionEvents);
  } else {
    ExtensionUtilities::Invoke(events);
  }
}

}  // namespace game
