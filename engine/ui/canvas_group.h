#pragma once
// CanvasGroup: alpha, interactivity and ray blocking for an object and
// everything below it. Groups nest: the alphas multiply and the flags combine
// with "and", from the object up through every enabled group of its ancestors,
// stopping after a group that ignores its parent groups.
#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
  // In [0, 1]: larger values read as 1, smaller ones and NaN as 0.
  float Alpha() const;
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the groups at and above the object allow it.
  static State Resolve(const GameObject& object);

  template <class V>
  void Fields(V& v) {
    v("alpha", alpha_);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
    v("ignoreParentGroups", ignoreParentGroups_);
  }

private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
