#pragma once
// SwitchAnchors: a scene-action switch between two anchor presets of a rect
// transform: SetActive(true) applies the active preset, false the inactive one.
// With _onlyMobile it acts only on a mobile platform (and not at all before it
// receives the platform settings).
// Content fields: "_transform", "_activeAnchors", "_inactiveAnchors", "_onlyMobile".
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/anchors.h"
#include "game/world/scene_actions.h"

namespace game {

class SwitchAnchors : public engine::Component, public IActivatable {
public:
  using Interfaces = engine::di::Interfaces<IActivatable>;

  void Construct(PlatformSettings& platformSettings) { _platformSettings = &platformSettings; }
  void SetActive(bool active) override;

  template <class V>
  void Fields(V& v) {
    v("_transform", _transform);
    v("_activeAnchors", _activeAnchors);
    v("_inactiveAnchors", _inactiveAnchors);
    v("_onlyMobile", _onlyMobile);
  }

private:
  engine::Ref<engine::ui::RectTransform> _transform;
  Anchors _activeAnchors;
  Anchors _inactiveAnchors;
  bool _onlyMobile = false;
  PlatformSettings* _platformSettings = nullptr;
};

}  // namespace game
