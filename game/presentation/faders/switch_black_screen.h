#pragma once
// SwitchBlackScreen: a black cover that fades in and out. Enabled, the image
// catches pointer input (it blocks the screen) and fades to _fadeIn; disabled, it
// lets input through and fades to _fadeOut. Each switch stops the fade running, so
// the new fade starts from the alpha reached. The fades run in scaled time; the
// cover starts at _fadeOut.
//
// Content fields: "_image", "_duration" (seconds), "_fadeIn", "_fadeOut".
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/presentation/faders/screen_fade.h"

namespace game {

class SwitchBlackScreen : public engine::Component, public ISwitchable {
public:
  using Interfaces = engine::di::Interfaces<ISwitchable>;

  void Enable() override;
  void Disable() override;

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_duration", _duration);
    v("_fadeIn", _fadeIn);
    v("_fadeOut", _fadeOut);
  }

protected:
  void Awake() override;
  void OnDestroy() override { _fade.reset(); }

private:
  void Switch(bool blocks, float alpha);

  engine::Ref<engine::ui::Image> _image;
  float _duration = 0;
  float _fadeIn = 1;
  float _fadeOut = 0;
  std::unique_ptr<ScreenFade> _fade;
};

}  // namespace game
