#pragma once
// LockUI: an overlay that locks a piece of the interface. When created it takes
// its button and rectangle and hides itself. LockContent puts it over a content
// rectangle (a child stretched over it) and shows it; Unlock hides it. While
// enabled a click on its button raises OnClick with the overlay.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/base/contracts/animation_interfaces.h"

namespace game {

class LockUI : public engine::Component, public IClickable<LockUI&> {
public:
  void LockContent(engine::ui::RectTransform& content);
  void Unlock() { gameObject().SetActive(false); }
  engine::Event<LockUI&>& OnClick() override { return _onClick; }
  bool IsAvailable() const override { return _isAvailable; }

  template <class V>
  void Fields(V&) {}

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Event<LockUI&> _onClick;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::RectTransform> _selfTransform;
  engine::EventToken _clickToken{};
  bool _isAvailable = true;
};

}  // namespace game
