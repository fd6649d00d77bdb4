/*
 * Writes only the values whose bits are set, so a type of 3 sets both anchors and leaves both
 * offsets alone.
 */
#include "game/base/ui/anchors.h"

namespace game {

void Anchors::SetToTransform(engine::ui::RectTransform& rectTransform) const {
  if (Has(AnchorsType::AnchorMin)) rectTransform.SetAnchorMin(_anchorMin);
  if (Has(AnchorsType::AnchorMax)) rectTransform.SetAnchorMax(_anchorMax);
  if (Has(AnchorsType::OffsetMin)) rectTransform.SetOffsetMin(_offsetMin);
  if (Has(AnchorsType::OffsetMax)) rectTransform.SetOffsetMax(_offsetMax);
}

}  // namespace game
