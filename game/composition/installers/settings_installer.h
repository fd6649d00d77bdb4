/*
 * Holds the widgets of the settings page, which Fields offers by name and BindOptionsSetter passes
 * to SecondaryOptions::Setter.
 */
#pragma once
// The settings page's installer: the secondary options and their widgets.
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "engine/ui/toggle.h"
#include "game/base/ui/slider_extension.h"

namespace game {

class SettingsInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  template <class V>
  void Fields(V& v) {
    v("_sound", _sound);
    v("_music", _music);
    v("_sensitivity", _sensitivity);
    v("_opacity", _opacity);
    v("_vibration", _vibration);
  }

private:
  void BindOptionsSetter(engine::di::Container& container);

  // The four sliders share a type, so the compiler does not notice if two are swapped when passed
  // on.
  engine::Ref<SliderExtension> _sound, _music, _sensitivity, _opacity;
  engine::Ref<engine::ui::Toggle> _vibration;
};

}  // namespace game
