/*
 * Combines the canvas groups from an object up to the top of its hierarchy into one state. Alphas
 * of 0.5 and 0.5 give 0.25, and one false flag makes the result false.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

float CanvasGroup::Alpha() const { return Clamp01(alpha_); }

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  State state;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->Enabled() || group->IsDestroying()) continue;
      state.alpha *= group->Alpha();
      state.interactable = state.interactable && group->interactable_;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
      // Acted on only after all components here are read, so their order does not matter.
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace engine::ui
