#include "engine/input/register_input_types.h"

#include "engine/input/touch_controls.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
  using namespace input;
  types.Component<TouchControl, ui::Selectable>();
  types.Component<TouchButton, TouchControl>();
  types.Component<TouchStick, TouchControl>();
  types.Component<TouchLookArea, TouchControl>();
}

}  // namespace engine
