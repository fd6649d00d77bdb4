/*
 * Registers the two localisation components and one method callable by name.
 */
#include "engine/localization/register_localization_types.h"

#include "engine/localization/localize.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterLocalizationTypes(TypeRegistry& types) {
  using namespace localization;
  types.Component<Localize>();
  types.Component<LocalizeDropdown>();
  // The name is a string of its own, so renaming the C++ method leaves it unchanged.
  types.Method<Localize>("SetTerm", &Localize::SetTerm);
}

}  // namespace engine
