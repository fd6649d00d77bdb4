#include "game/composition/abduction/barn_abduction.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

engine::Task<> BarnAbduction::OnAbduct(Player&, const AbductionEvents& events) {
  ExtensionUtilities::Invoke(events);
  co_return;
}

}  // namespace game
