#pragma once
// Small components of the menu and boot scenes.
//
// MenuHare: the menu's toy. OnDropAnimation (an animation event) puts the body
// where the stand-still model is, hides the model and lets the body fall;
// when the configured object enters the trigger volume the body is hidden
// and made kinematic again and the model shown.
// BootScene: shows a load's progress on its slider.
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/scenes/load_screen.h"
#include "game/player/triggers/object_triggers.h"

namespace game {

class MenuHare : public engine::Component {
public:
  void OnDropAnimation();

  template <class V>
  void Fields(V& v) {
    v("_rigidbody", _rigidbody);
    v("_toyFake", _toyFake);
    v("_gameObjectTrigger", _gameObjectTrigger);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  void ResetToy();

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Transform> _toyFake;
  engine::Ref<SceneObjectTrigger> _gameObjectTrigger;
  Subscriptions _subscriptions;
};

class BootScene : public engine::Component, public IProgress<float> {
public:
  using Interfaces = engine::di::Interfaces<IProgress<float>>;
  void Report(float value) override {
    if (_slider) _slider->SetValue(value);
  }

  template <class V>
  void Fields(V& v) {
    v("_slider", _slider);
  }

private:
  engine::Ref<engine::ui::Slider> _slider;
};

}  // namespace game
