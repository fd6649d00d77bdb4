/*
 * Applies one of two anchor presets on request; a call skipped by the mobile check is not
 * remembered or replayed later.
 */
#include "game/ui/widgets/switch_anchors.h"

namespace game {

void SwitchAnchors::SetActive(bool active) {
  if (_onlyMobile && !(_platformSettings && _platformSettings->IsMobile())) return;
  engine::ui::RectTransform* transform = _transform.Get();
  if (!transform) return;
  (active ? _activeAnchors : _inactiveAnchors).SetToTransform(*transform);
}

}  // namespace game
