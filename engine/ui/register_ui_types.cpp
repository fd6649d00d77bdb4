/*
 * Enters the UI's component types in the type registry, then a chosen set of their methods under
 * text names. Where a component is given a second type, that is its base, and the list puts each
 * such base ahead of the types that name it.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
  using namespace ui;
  types.Component<RectTransform>();
  types.Component<Canvas>();
  types.Component<GraphicRaycaster>();
  types.Component<CanvasGroup>();
  // Graphic has a protected constructor and serves as the base that Image and Text name below.
  types.Component<Graphic>();
  types.Component<Image, Graphic>();
  types.Component<Text, Graphic>();
  types.Component<Selectable>();
  types.Component<Button, Selectable>();
  types.Component<Toggle, Selectable>();
  types.Component<ToggleGroup>();
  types.Component<Slider, Selectable>();
  types.Component<Dropdown, Selectable>();
  types.Component<InputField, Selectable>();
  types.Component<ScrollRect>();
  types.Component<GreyscaleEffect>();
  types.Component<PointerEventTrigger>();

  // The text name is written apart from the method pointer, so renaming a method in C++ leaves its
  // registered name unchanged.
  types.Method<CanvasGroup>("SetAlpha", &CanvasGroup::SetAlpha);
  types.Method<CanvasGroup>("SetInteractable", &CanvasGroup::SetInteractable);
  types.Method<CanvasGroup>("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  types.Method<Graphic>("SetAlpha", &Graphic::SetAlpha);
  types.Method<Graphic>("SetRaycastTarget", &Graphic::SetRaycastTarget);
  types.Method<Text>("SetText", &Text::SetText);
  // Registered once on the base instead of again for each widget derived from it.
  types.Method<Selectable>("SetInteractable", &Selectable::SetInteractable);
  types.Method<Toggle>("SetIsOn", &Toggle::SetIsOn);
  types.Method<Slider>("SetValue", &Slider::SetValue);
  types.Method<Dropdown>("SetValue", &Dropdown::SetValue);
  types.Method<Dropdown>("Show", &Dropdown::Show);
  types.Method<Dropdown>("Hide", &Dropdown::Hide);
  // Takes the notifying path, so a call filters the text and raises onValueChanged if it changed.
  types.Method<InputField>("SetText", &InputField::SetText);
  types.Method<ScrollRect>("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  types.Method<ScrollRect>("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  // Stores the number as given; Factor clamps it on reading, so 1.5 acts as 1.
  types.Method<GreyscaleEffect>("SetFactor", &GreyscaleEffect::SetFactor);
}

}  // namespace engine
