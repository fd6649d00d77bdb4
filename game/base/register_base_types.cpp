/*
 * Enters the base layer's assets and components in the type registry in one straight pass, keeping
 * no state of its own. Where a component is listed with a base from this layer, that base is
 * registered first, so a new derived type belongs below its base.
 */
#include "game/base/register_base_types.h"

#include "engine/scene/type_registry.h"
#include "game/base/settings/camera_settings.h"
#include "game/base/sounds/phrase_data.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/ui/confirmation.h"
#include "game/base/ui/label_selector.h"
#include "game/base/ui/slider_extension.h"
#include "game/base/utils/entity_data.h"
#include "game/base/utils/find_objects.h"
#include "game/base/utils/start_events.h"

namespace game {

void RegisterBaseTypes(engine::TypeRegistry& types) {
  types.Asset<EntityData>();
  types.Component<StartEvents>();
  types.Component<FindObjects>();
  types.Method<FindObjects>("PrintAll", &FindObjects::PrintAll);

  types.Asset<PlatformSettings>();
  types.Asset<DifficultySettings>();
  types.Asset<DifficultyData>();
  types.Asset<GraphicsSettings>();
  types.Asset<GraphicsData>();
  types.Asset<CameraSettings>();
  types.Asset<ScenesData>();
  types.Asset<PhraseData>();
  types.Asset<ItemsDataCollection>();
  types.Asset<Randomizer>();

  // A template instance gets an explicit name that includes its argument, which keeps this one
  // apart from the GraphicsLevel instance below.
  types.Component<MenuLabel<Difficulty>>("MenuLabel<Difficulty>");
  types.Component<MenuLabelSelector<Difficulty>>("MenuLabelSelector<Difficulty>");
  types.Component<SelectDifficulty, MenuLabelSelector<Difficulty>>();
  types.Component<DifficultyDescription>();
  types.Component<MenuLabel<GraphicsLevel>>("MenuLabel<GraphicsLevel>");
  types.Component<GraphicsLabel, MenuLabel<GraphicsLevel>>();
  types.Component<SelectGraphics>();
  // The base here is an engine type that this function does not register, so it relies on the
  // engine's registration having run.
  types.Component<SliderExtension, engine::ui::Slider>();
  types.Component<Confirmation>();
}

}  // namespace game
