#pragma once
// Platform switches: each adjusts one UI element when the game runs on a platform
// of its mask (PlatformIdentifier: told once, at injection). Told false, they
// leave the element as the scene made it.
#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/base/ui/anchors.h"
#include "game/presentation/faders/platform_identifier.h"

namespace game {

// Gives a canvas group another alpha. With _isAnimated the animator's object is
// deactivated around the change, so the animator starts again from the new alpha.
// Content fields: "_platform", "_canvasGroup", "_switchedAlpha", "_isAnimated", "_animator".
class CanvasGroupSwitchPI : public PlatformIdentifier {
public:
  void SwitchAvailable(bool value) override;
  // At the end of this frame's update: the switched alpha, and the animator enabled
  // when animated.
  engine::Task<> ChangeAlpha();

  template <class V>
  void Fields(V& v) {
    PlatformIdentifier::Fields(v);
    v("_canvasGroup", _canvasGroup);
    v("_switchedAlpha", _switchedAlpha);
    v("_isAnimated", _isAnimated);
    v("_animator", _animator);
  }

private:
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  float _switchedAlpha = 1;
  bool _isAnimated = false;
  engine::Ref<engine::Animator> _animator;
};

// Applies an anchor preset to a rect transform.
// Content fields: "_platform", "_transform", "_activeAnchors" (an Anchors record).
class AnchorsSwitchPI : public PlatformIdentifier {
public:
  void SwitchAvailable(bool value) override;

  template <class V>
  void Fields(V& v) {
    PlatformIdentifier::Fields(v);
    v("_transform", _transform);
    v("_activeAnchors", _activeAnchors);
  }

private:
  engine::Ref<engine::ui::RectTransform> _transform;
  Anchors _activeAnchors;
};

// Shows the platform's wording: the text's localisation takes the term of _text.
// Content fields: "_platform", "_localize", "_text".
class LocalizeSwitchPI : public PlatformIdentifier {
public:
  void SwitchAvailable(bool value) override;

  template <class V>
  void Fields(V& v) {
    PlatformIdentifier::Fields(v);
    v("_localize", _localize);
    v("_text", _text);
  }

private:
  engine::Ref<engine::localization::Localize> _localize;
  engine::localization::LocalizedString _text;
};

}  // namespace game
