/*
 * Hands the component's events to ExtensionUtilities::Invoke when it starts.
 */
#include "game/core/utils/start_events.h"

#include "game/core/utils/extension_utilities.h"

namespace game {

void StartEvents::Start() { ExtensionUtilities::Invoke(_events); }

}  // namespace game
