/*
 * Draws the selected hint into its part panels and turns taps on tabs, links and locks into events
 * or unlock requests. Construct supplies the two services and has to run before OnEnable for the
 * unlock count to be followed during that enable. TrySelect filters a request, Select swaps the
 * current hint, and VisualizeSelection hands each panel its open flag through SetHint. SetHint
 * also records which hint a panel stands for, and UnlockComponent reads that record when the
 * panel's lock is tapped.
 */
#include "game/ui/hints/hints_table.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/base/ui/button_extension.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void HintsTable::Construct(HintsSystem& hintsSystem, AdsVisualizer& adsVisualizer) {
  _hintsSystem = &hintsSystem;
  _adsVisualizer = &adsVisualizer;
  SetMaxHint();
  UpdateHintsCount(_hintsSystem->GetCurrentOpenHints());
}

std::vector<HintComponent*> HintsTable::Panels() const {
  std::vector<HintComponent*> panels;
  for (HintComponent* panel : {static_cast<HintComponent*>(_descriptionHint.Get()),
                               static_cast<HintComponent*>(_sceneHint.Get()),
                               static_cast<HintComponent*>(_linksHint.Get())})
    if (panel) panels.push_back(panel);
  return panels;
}

void HintsTable::OnEnable() {
  if (engine::ui::Toggle* items = _items.Get())
    _subscriptions.Add(ButtonExtension::OnValueChanged(*items, [this](bool on) { TabChanged(on, HintsTab::Items); }));
  if (engine::ui::Toggle* tasks = _tasks.Get())
    _subscriptions.Add(ButtonExtension::OnValueChanged(*tasks, [this](bool on) { TabChanged(on, HintsTab::Tasks); }));
  for (HintComponent* panel : Panels())
    _subscriptions.Add(game::Subscribe(panel->OnLockImageClicked, [this](HintComponent& clicked) { UnlockComponent(clicked); }));
  if (LinksHint* links = _linksHint.Get())
    _subscriptions.Add(game::Subscribe(links->OnLinkClicked, [this](const HintData& hint) { LinkClicked(hint); }));
  if (_hintsSystem)
    _subscriptions.Add(game::Subscribe(_hintsSystem->OnHintsCountUpdate, [this](int count) { UpdateHintsCount(count); }));
}

bool HintsTable::TrySelect(Hint* hint) {
  if (!hint || hint->State()->Done()) {
    Clear();
    return false;
  }
  if (hint == _currentHint) return false;
  // The toggle goes first: while the table is enabled its tab change raises OnTabChanged, and
  // HintsVisualizer answers by selecting the tab's first visible, unfinished hint. Asking for the
  // third Tasks hint from the Items tab thus selects the first and then, in Select below, the
  // third; the reverse order would leave the first one selected.
  engine::ui::Toggle* toggle = hint->Tab() == HintsTab::Items ? _items.Get() : _tasks.Get();
  if (toggle) toggle->SetIsOn(true);
  Select(*hint);
  return true;
}

void HintsTable::Select(Hint& hint) {
  if (_currentHint) _currentHint->Deselect();
  _currentHint = &hint;
  hint.Select();
  VisualizeSelection(hint, _adsVisualizer && !_adsVisualizer->IsInitialized());
}

bool HintsTable::TryUpdateSelected() {
  if (!_currentHint) return false;
  const IExecutableHintState& state = *_currentHint->State();
  if (state.VisualizationType() != VisualizationType::Visible || state.Done()) return false;
  // Select is called directly, since TrySelect returns early for the hint that is already current.
  Select(*_currentHint);
  return true;
}

void HintsTable::VisualizeSelection(Hint& hint, bool loading) {
  const HintOpening& opening = hint.State()->Opening();
  if (DescriptionHint* panel = _descriptionHint.Get()) SetHint(*panel, hint, opening.IsDescriptionOpen, loading);
  if (SceneHint* panel = _sceneHint.Get()) SetHint(*panel, hint, opening.IsSceneOpen, loading);
  if (LinksHint* panel = _linksHint.Get()) SetHint(*panel, hint, opening.IsLinksOpen, loading);
}

void HintsTable::SetHint(HintComponent& panel, Hint& hint, bool open, bool loading) {
  // Stored even when the hint lacks this part, so the panel does not stay tied to the previously
  // selected hint.
  _hints.Set(&panel, &hint);
  if (panel.TrySetHintData(hint)) {
    // An open part wins over loading, and loading wins over the lock.
    if (open) panel.SetVisible();
    else if (loading) panel.SetLoading();
    else panel.SetLocked(_adsVisualizer && !_adsVisualizer->IsNoAds());
  } else {
    panel.SetVisible();
    panel.HideContent();
  }
}

void HintsTable::ScrollTo(const Hint& hint) {
  // Pending layout is applied first, so that the scroll works from current positions.
  engine::ui::Canvas::ForceUpdateCanvases();
  engine::ui::ScrollRect* scroll = nullptr;
  switch (hint.Tab()) {
    case HintsTab::Items:
      scroll = _scrollItems.Get();
      break;
    case HintsTab::Tasks:
      scroll = _scrollTasks.Get();
      break;
  }
  if (scroll) RenderExtensions::ScrollVerticalTo(*scroll, hint.SiblingIndex());
}

void HintsTable::Clear() {
  engine::Log::Info("Clear");
  for (HintComponent* panel : Panels()) Clear(*panel);
}

void HintsTable::Clear(HintComponent& panel) {
  panel.SetVisible();
  panel.Clear();
}

void HintsTable::UnlockComponent(HintComponent& panel) {
  Hint* const* shown = _hints.TryGet(&panel);
  // The lookup yields a pointer to the stored pointer, so a panel without an entry and an entry
  // holding null are both turned away.
  if (!shown || !*shown || !_hintsSystem || !_adsVisualizer) return;
  auto reward = std::make_shared<HintsSystem::HintReward>(*_hintsSystem, HintUnlock{&panel, (*shown)->State()});
  _adsVisualizer->PlayRewarded(std::move(reward)).Forget();
}

void HintsTable::TabChanged(bool active, HintsTab tab) {
  if (!active) return;
  if (engine::localization::Localize* title = _linksTitle.Get())
    title->SetTerm(tab == HintsTab::Tasks ? _tasksLinks.Term() : _itemsLinks.Term());
  OnTabChanged.Raise(tab);
}

void HintsTable::UpdateHintsCount(int) {
  // The event's number is ignored and the remainder is read from the system: with a cap of 5 and 2
  // parts unlocked this shows 3, beside the "/5" written by SetMaxHint.
  if (engine::ui::Text* count = _hintsCount.Get(); count && _hintsSystem)
    count->SetText(std::to_string(_hintsSystem->GetRemainingHints()));
}

void HintsTable::SetMaxHint() {
  if (engine::ui::Text* max = _maxHintsCount.Get(); max && _hintsSystem)
    max->SetText("/" + std::to_string(_hintsSystem->GetMaxHintsCount()));
}

}  // namespace game
