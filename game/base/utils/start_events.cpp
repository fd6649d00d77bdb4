/*
 * Hands the configured actions to ExtensionUtilities::Invoke, which tries them in list order.
 */
#include "game/base/utils/start_events.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void StartEvents::Start() { ExtensionUtilities::Invoke(_events); }

}  // namespace game
