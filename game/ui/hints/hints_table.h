#pragma once
// HintsTable: the Hints page. Two tabs (Items, Tasks) of icons in scroll views,
// the three part panels of the selected hint, and the counters of the parts
// that can still be unlocked (and the run's cap).
//
// Selecting a hint turns its tab on (which first runs the tab change, as a tap
// on the tab would), colours its icon and fills the panels from its unlocked
// parts: an open part shows, a locked one shows its lock (loading while the ad
// service is not ready), a part the hint does not have shows nothing. A done
// or missing hint clears the panels and leaves the current hint as it was.
// A tap on a lock plays a rewarded video whose reward unlocks that part.
// The toggles, panels, links and the count are connected only while the
// table is enabled.
#include <string>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/localization/localized_string.h"
#include "engine/localization/localize.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/end/ads_visualizer.h"
#include "game/ui/hints/hint_components.h"
#include "game/ui/hints/hints_system.h"

namespace game {

class HintsTable : public engine::Component {
public:
  engine::Event<HintsTab> OnTabChanged;
  engine::Event<const HintData&> OnLinkClicked;

  void Construct(HintsSystem& hintsSystem, AdsVisualizer& adsVisualizer);

  engine::Transform* ItemsParent() const { return _itemsParent.Get(); }
  engine::Transform* TasksParent() const { return _tasksParent.Get(); }
  Hint* CurrentHint() const { return _currentHint; }

  // False, with the panels cleared, for no hint or a done one; false for the current one.
  bool TrySelect(Hint* hint);
  void Select(Hint& hint);
  // Redraws the current hint when it is visible and not done.
  bool TryUpdateSelected();
  void VisualizeSelection(Hint& hint, bool loading);
  void SetHint(HintComponent& panel, Hint& hint, bool open, bool loading);
  void ScrollTo(const Hint& hint);
  void Clear();
  void Clear(HintComponent& panel);
  void ShowTab(engine::ui::Toggle& toggle) { toggle.SetIsOn(true); }
  void UnlockComponent(HintComponent& panel);
  void TabChanged(bool active, HintsTab tab);
  void UpdateHintsCount(int count);
  void SetMaxHint();
  void LinkClicked(const HintData& hint) { OnLinkClicked.Raise(hint); }

  template <class V>
  void Fields(V& v) {
    v("_itemsParent", _itemsParent);
    v("_tasksParent", _tasksParent);
    v("_scrollItems", _scrollItems);
    v("_scrollTasks", _scrollTasks);
    v("_descriptionHint", _descriptionHint);
    v("_sceneHint", _sceneHint);
    v("_linksHint", _linksHint);
    v("_items", _items);
    v("_tasks", _tasks);
    v("_linksTitle", _linksTitle);
    v("_tasksLinks", _tasksLinks);
    v("_itemsLinks", _itemsLinks);
    v("_hintsCount", _hintsCount);
    v("_maxHintsCount", _maxHintsCount);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  // The three panels, description first; absent ones left out.
  std::vector<HintComponent*> Panels() const;

  engine::Ref<engine::Transform> _itemsParent;
  engine::Ref<engine::Transform> _tasksParent;
  engine::Ref<engine::ui::ScrollRect> _scrollItems;
  engine::Ref<engine::ui::ScrollRect> _scrollTasks;
  engine::Ref<DescriptionHint> _descriptionHint;
  engine::Ref<SceneHint> _sceneHint;
  engine::Ref<LinksHint> _linksHint;
  engine::Ref<engine::ui::Toggle> _items;
  engine::Ref<engine::ui::Toggle> _tasks;
  engine::Ref<engine::localization::Localize> _linksTitle;
  engine::localization::LocalizedString _tasksLinks;
  engine::localization::LocalizedString _itemsLinks;
  engine::Ref<engine::ui::Text> _hintsCount;
  engine::Ref<engine::ui::Text> _maxHintsCount;
  engine::OrderedMap<HintComponent*, Hint*> _hints;
  Subscriptions _subscriptions;
  HintsSystem* _hintsSystem = nullptr;
  AdsVisualizer* _adsVisualizer = nullptr;
  Hint* _currentHint = nullptr;
};

}  // namespace game
