#pragma once
// SceneIcon: a location on the travel map. When created it shows the location's
// sprite from the visualization data on its button. A pointer click raises
// OnClick. ChangeInteractable(value, highlight) colours it: the current
// location is highlighted (selected colour, tinted button, no greyscale);
// otherwise an available icon is in its normal colours and a closed one in its
// disabled colours, greyed, its button without a transition.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/core/scenes/scene_args.h"
#include "game/ui/scenes_visualization_data.h"

namespace game {

class SceneIcon : public engine::Component, public engine::ui::IPointerClickHandler, public IClickable<SceneIcon&> {
public:
  const game::SceneArgs& SceneArgs() const { return _sceneArgs; }
  void ChangeSceneArgs(game::SceneArgs scene) { _sceneArgs = std::move(scene); }
  bool IsAvailable() const override { return _isAvailable; }
  bool IsHighlight() const { return _isHighlight; }
  void ChangeInteractable(bool value, bool highlight);

  engine::Event<SceneIcon&>& OnClick() override { return _onClick; }
  void OnPointerClick(engine::ui::PointerEventData&) override { _onClick.Raise(*this); }
  // The player clicks the icon (for content and tests without a pointer).
  void Click() { _onClick.Raise(*this); }

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
    v("_selectImage", _selectImage);
    v("_text", _text);
    v("_uiEffector", _uiEffector);
    v("_visualizationData", _visualizationData);
    v("_sceneArgs", _sceneArgs);
    v("_normalColor", _normalColor);
    v("_selectedColor", _selectedColor);
    v("_disabledColor", _disabledColor);
    v("_textNormalColor", _textNormalColor);
    v("_textDisabledColor", _textDisabledColor);
  }

protected:
  void Awake() override;

private:
  engine::Event<SceneIcon&> _onClick;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Image> _selectImage;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::GreyscaleEffect> _uiEffector;
  engine::Ref<ScenesVisualizationData> _visualizationData;
  game::SceneArgs _sceneArgs;
  engine::Color _normalColor{1, 1, 1, 1};
  engine::Color _selectedColor{1, 1, 1, 1};
  engine::Color _disabledColor{1, 1, 1, 1};
  engine::Color _textNormalColor{1, 1, 1, 1};
  engine::Color _textDisabledColor{1, 1, 1, 1};
  bool _isAvailable = false;
  bool _isHighlight = false;
};

}  // namespace game
