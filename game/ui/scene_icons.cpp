/*
 * Shows each location icon's state on the travel map and keeps an index from scene path to icon.
 * Construct builds the index and sets the first state; later updates name scenes, find their icons
 * through the index and end in SwitchSceneIcon. That step overrides the requested value for the
 * scene the player is in, then ChangeInteractable paints the icon and stores the two flags.
 */
#include "game/ui/scene_icons.h"

#include "engine/core/log.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

// Any missing link (data, entry for the path, button, or a target graphic that is an Image) leaves
// the sprite as it was.
void SceneIcon::Awake() {
  engine::Sprite* sprite = nullptr;
  if (ScenesVisualizationData* data = _visualizationData.Get())
    if (data->TryGetIconFor(_sceneArgs.Scene().path, sprite))
      if (engine::ui::Button* button = _button.Get())
        if (auto* image = dynamic_cast<engine::ui::Image*>(button->TargetGraphic())) image->SetSprite(sprite);
}

// The highlight outranks value for everything but the text and _isAvailable. With (false, true)
// the frame gets the selected colour, a colour tint and no greyscale, while the text takes its
// disabled colour and the icon stays unavailable.
void SceneIcon::ChangeInteractable(bool value, bool highlight) {
  using engine::ui::Transition;
  if (engine::ui::Text* text = _text.Get()) text->SetColor(value ? _textNormalColor : _textDisabledColor);
  engine::ui::Image* select = _selectImage.Get();
  engine::ui::Button* button = _button.Get();
  engine::ui::GreyscaleEffect* effect = _uiEffector.Get();
  const bool coloured = highlight || value;
  if (select) select->SetColor(highlight ? _selectedColor : value ? _normalColor : _disabledColor);
  if (button) button->SetTransition(coloured ? Transition::ColorTint : Transition::None);
  if (effect) effect->SetMode(coloured ? engine::ui::EffectMode::None : engine::ui::EffectMode::Greyscale);
  _isAvailable = value;
  _isHighlight = highlight;
}

void SceneIconSwitcher::Construct(SceneTransfer& sceneTransfer) {
  _sceneTransfer = &sceneTransfer;
  _iconAvailability.clear();
  for (const engine::Ref<SceneIcon>& icon : _sceneIcons) {
    if (!icon) continue;
    const std::string& path = icon->SceneArgs().Scene().path;
    // The first icon keeps the path. Updates by scene and AllIcons both go through the map, so
    // they do not reach a duplicate.
    if (_iconAvailability.contains(path)) {
      engine::Log::Error("The travel map has two icons for {0}: {1} is left out", path, icon->gameObject().Name());
      continue;
    }
    _iconAvailability[path] = icon;
  }
  // Sets a known starting state: all indexed icons unavailable, with the current scene's icon
  // highlighted.
  UpdateSceneIcons(AllIcons(), false);
}

std::vector<SceneIcon*> SceneIconSwitcher::AllIcons() const {
  std::vector<SceneIcon*> icons;
  for (const auto& [path, icon] : _iconAvailability)
    if (SceneIcon* i = icon.Get()) icons.push_back(i);
  return icons;
}

// The current location is highlighted and unavailable whatever value says, even when a caller
// lists its scene as enabled.
void SceneIconSwitcher::SwitchSceneIcon(SceneIcon& icon, bool value) {
  if (_sceneTransfer && icon.SceneArgs().Scene().path == _sceneTransfer->CurrentScene())
    icon.ChangeInteractable(false, true);
  else
    icon.ChangeInteractable(value, false);
}

void SceneIconSwitcher::UpdateSceneIcons(const std::vector<SceneIcon*>& icons, bool isEnable) {
  for (SceneIcon* icon : icons) SwitchSceneIcon(*icon, isEnable);
}

void SceneIconSwitcher::UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable) {
  for (const SceneArgs& args : sceneArgs) {
    auto found = _iconAvailability.find(args.Scene().path);
    if (found == _iconAvailability.end()) continue;
    if (SceneIcon* icon = found->second.Get()) SwitchSceneIcon(*icon, isEnable);
  }
}

void SceneIconSwitcher::UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable, IconSwitchMode mode) {
  // The reset has to come first, or it would undo the listed scenes. If A is available and the
  // call enables B, RewriteAll leaves just B available; without the reset both are.
  if (mode == IconSwitchMode::RewriteAll) UpdateSceneIcons(AllIcons(), false);
  UpdateSceneIcons(sceneArgs, isEnable);
}

}  // namespace game
