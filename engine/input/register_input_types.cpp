/*
 * Registers the touch controls, each with its direct base.
 */
#include "engine/input/register_input_types.h"

#include "engine/input/touch_controls.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
  using namespace input;
  // A base comes before the types derived from it: TouchControl, then TouchAxes, then TouchStick.
  types.Component<TouchControl, ui::Selectable>();
  types.Component<TouchButton, TouchControl>();
  types.Component<TouchAxes, TouchControl>();
  types.Component<TouchStick, TouchAxes>();
  types.Component<TouchLookArea, TouchAxes>();
}

}  // namespace engine
