#pragma once
// The travel map.
//
// SceneSelector: the map's panel of location icons, played as an animation (by
// the level exit). Play shows the back image at the HUD opacity, fades the canvas
// in (interactive) and lasts until the panel is stopped or skipped. Stop fades it
// out; Skip ends the fade at once. Its back buttons and a chosen available icon
// stop it; an unavailable icon leaves it open. Permessions: a modal record with no
// back, action or movement, the antagonist watching and enabled, no sound change,
// and interaction, camera movement and the cursor off.
// Content fields: "_backButton", "_icons", "_canvas", "_backImage", "oyraBackButton".
//
// SceneSelectListener: the scene's reactions to the map while enabled. An
// unavailable choice runs the highlight actions for the highlighted icon (the
// current location) and the unavailable ones otherwise; an available choice runs
// the available actions, then plays the click of _buttonsType on the
// "GameplayMusic" player's one-shot source.
// Content fields: "_sceneSelector", "_buttonsType", "_availableEvents",
// "_unavailableEvents", "_highlightSelectEvents".
#include <vector>

#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/core/settings/secondary_options.h"
#include "game/player/continuous/continious_permissions.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/scene_icons.h"
#include "game/ui/ui_selector.h"

namespace game {

class SceneSelector : public UISelector<SceneIcon> {
public:
  using Interfaces = engine::di::Interfaces<ISelector<SceneIcon>, IAnimatable, IStopable>;

  // The options may be absent (the stored opacity is used then).
  void Construct(SecondaryOptions* options) { _options = options; }
  ContiniousPermissions& Permessions() { return _permissions.Permissions(); }

  template <class V>
  void Fields(V& v) {
    UISelector<SceneIcon>::Fields(v);
    v("_canvas", _canvas);
    v("_backImage", _backImage);
    v("oyraBackButton", oyraBackButton);
  }

protected:
  void Start() override;
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;
  void OnAvailableSelect(SceneIcon&) override { Stop(); }
  void OnReturn() override { Stop(); }
  void Destroy() override;

private:
  engine::Ref<CanvasFader> _canvas;
  engine::Ref<engine::ui::Image> _backImage;
  ContiniousPermissions::Data _permissions{nullptr, nullptr, nullptr, true, true, false, false, false, false};
  SecondaryOptions* _options = nullptr;
  engine::Ref<engine::ui::Button> oyraBackButton;
  engine::EventToken _oyraToken{};
};

class SceneSelectListener : public engine::Component {
public:
  void Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer, SoundsData& soundsData);
  void Select(SceneIcon& icon, SelectResult result);

  template <class V>
  void Fields(V& v) {
    v("_sceneSelector", _sceneSelector);
    v("_buttonsType", _buttonsType);
    v("_availableEvents", _availableEvents);
    v("_unavailableEvents", _unavailableEvents);
    v("_highlightSelectEvents", _highlightSelectEvents);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<SceneSelector> _sceneSelector;
  ButtonSoundType _buttonsType = ButtonSoundType::small;
  std::vector<engine::InterfaceRef<IEvent>> _availableEvents;
  std::vector<engine::InterfaceRef<IEvent>> _unavailableEvents;
  std::vector<engine::InterfaceRef<IEvent>> _highlightSelectEvents;
  SoundsPlayer* _soundsPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
  engine::EventToken _token{};
  bool _listening = false;
};

}  // namespace game
