/*
 * Registers the UI, localisation and input types alone, for a binary that links this definition of
 * RegisterEngineTypes.
 */
#include "engine/modules/register_types.h"

#include "engine/input/register_input_types.h"
#include "engine/localization/register_localization_types.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  // Goes first: the touch controls build on ui::Selectable.
  RegisterUiTypes(types);
  RegisterLocalizationTypes(types);
  RegisterInputTypes(types);
}

}  // namespace engine
