/*
 * Adds the game core's scene components to the type registry, one call per class. A new core
 * component needs its own line here, and its header must be included because the call takes the
 * complete type.
 */
#include "game/core/register_core_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/end/game_over_switcher.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/pause/target_fps.h"
#include "game/core/scenes/isolated_cutscene.h"
#include "game/core/scenes/load_screen.h"
#include "game/core/settings/settings_transparency_getter.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types) {
  types.Component<TargetFPS>();
  types.Component<LoadScreen>();
  types.Component<IsolatedCutscene>();
  types.Component<GameOverSwitcher>();
  types.Component<GameOverView>();
  types.Component<SettingsTransparencyGetter>();
  types.Component<TransportableEntity>();
}

}  // namespace game
