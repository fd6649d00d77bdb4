/*
 * Puts a chosen difficulty or graphics level on screen and turns dropdown changes back into
 * levels. Both directions cast between option index and enum value, so the dropdown's options must
 * follow the enum's numbers.
 */
#include "game/base/ui/label_selector.h"

#include <string>

namespace game {

void DifficultyDescription::SetDescription(Difficulty difficulty) {
  // Without injected settings the mobile texts are used. The other map is not tried when the
  // chosen one lacks the difficulty.
  const bool mobile = !_platformSettings || _platformSettings->IsMobile();
  const auto& descriptions = mobile ? _descriptions : _descriptionsPC;
  const engine::localization::LocalizedString* description = descriptions.TryGet(difficulty);
  if (!description) return;
  if (engine::localization::Localize* text = _text.Get()) text->SetTerm(description->Term());
}

void SelectGraphics::OnEnable() {
  if (engine::ui::Dropdown* dropdown = _dropdown.Get())
    _subscriptions.Add(SerializedEventExtension::Subscribe<int>(dropdown->onValueChanged,
                                                                [this](int index) { ChangeSettings(index); }));
}

void SelectGraphics::SetDefaultLabel(GraphicsLevel level) {
  if (engine::localization::LocalizeDropdown* localize = _localize.Get()) localize->OnLocalize();
  if (engine::ui::Dropdown* dropdown = _dropdown.Get()) dropdown->SetValue(static_cast<int>(level));
}

void SelectGraphics::ChangeSettings(int index) {
  const auto level = static_cast<GraphicsLevel>(index);
  // Checked before raising, so listeners receive only defined levels.
  if (index < 0 || !engine::EnumIsDefined(level))
    throw std::logic_error("Not implemented: graphics index " + std::to_string(index));
  OnLabelClicked.Raise(level);
}

}  // namespace game
