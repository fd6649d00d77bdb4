/*
 * Creates one Hint with its icon for each hint state, keeps them by id, and decides which one the
 * table selects. Model events, player events, icon taps and links are all reduced to a Hint
 * pointer, or null, passed to the table's TrySelect. The table calls back through OnTabChanged
 * while it switches tabs, so a selection can run nested inside another. The constructor builds the
 * icons, Initialize makes the first selection, and Dispose disconnects the handlers, which capture
 * this object.
 */
#include "game/ui/hints/hints_visualizer.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "game/world/item.h"

namespace game {

HintsVisualizer::HintsVisualizer(HintsSystem& hintsSystem, HintsTable& table, engine::TemplateRef<HintView> hintTemplate,
                                 engine::TemplateRef<ContentRow> rowTemplate, IRuntimeFactory<HintView>& factory,
                                 Interactor& interactor, Player& player)
    : _factory(factory),
      _hintsSystem(hintsSystem),
      _table(table),
      _hintTemplate(std::move(hintTemplate)),
      _rowTemplate(std::move(rowTemplate)),
      _interactor(interactor),
      _player(player) {
  // The icons come before the subscriptions, so a handler finds the id map already filled.
  CreateHints();
  _subscriptions.Add(Subscribe(_hintsSystem.OnHintUpdated, [this](IHintState& state) { UpdateVisual(state); }))
      .Add(Subscribe(_hintsSystem.OnHintsUpdated, [this] { UpdateCurrentVisual(); }))
      .Add(Subscribe(_hintsSystem.OnHintDone, [this](IHintState& state) { HintDone(state); }))
      .Add(Subscribe(_interactor.OnGetInSight, [this](IInteractable& interactable) { GetInSight(interactable); }))
      .Add(Subscribe(_player.OnPickup(), [this](Item& item) { PickUpItem(item); }))
      .Add(Subscribe(_table.OnTabChanged, [this](HintsTab tab) { SelectCurrentTabHint(tab); }))
      .Add(Subscribe(_table.OnLinkClicked, [this](const HintData& hint) { SelectLink(hint); }));
}

ContentRow& HintsVisualizer::NewRow(engine::Transform* parent) {
  if (!_rowTemplate) throw std::runtime_error("the hints journal has no row template");
  return engine::Instantiate(_rowTemplate, parent);
}

void HintsVisualizer::CreateHints() {
  TabRows items{_table.ItemsParent(), nullptr};
  TabRows tasks{_table.TasksParent(), nullptr};
  items.row = &NewRow(items.parent);
  tasks.row = &NewRow(tasks.parent);
  for (const std::shared_ptr<IExecutableHintState>& state : _hintsSystem.GetHints()) {
    switch (state->HintData().Tab()) {
      case HintsTab::Items:
        CreateHint(state, items);
        break;
      case HintsTab::Tasks:
        CreateHint(state, tasks);
        break;
      default:
        throw std::logic_error("Hint tab is not implemented: " + state->Id());
    }
  }
}

void HintsVisualizer::CreateHint(const std::shared_ptr<IExecutableHintState>& state, TabRows& rows) {
  if (!rows.parent) throw std::runtime_error("the hints table has no parent for a tab");
  HintView* view = _factory.Create(_hintTemplate, *rows.parent);
  // Each Hint has its own heap allocation, so its address holds while the map grows; the table
  // keeps that raw pointer as its current hint.
  auto& stored = _hints.Set(state->Id(), std::make_unique<Hint>(state, *view));
  Hint& hint = *stored;
  // A refusal means the row is full: with four cells per row, the fifth icon opens a second row.
  // Since rows is a reference, the sixth continues there. A refusal by a fresh row means that no
  // further row would help, hence the throw.
  if (!rows.row->TryAddElement(view->transform())) {
    rows.row = &NewRow(rows.parent);
    if (!rows.row->TryAddElement(view->transform())) throw std::logic_error("Row must have at least one cell");
  }
  view->SetCompleted(state->Done());
  hint.SetRow(*rows.row);
  _hintSelections.push_back(Subscribe(hint.OnSelected, [this](Hint& selected) { Select(selected); }));
}

void HintsVisualizer::Initialize() {
  for (const auto& [id, hint] : _hints)
    if (CanVisualize(*hint)) {
      _table.TrySelect(hint.get());
      return;
    }
  _table.Clear();
}

void HintsVisualizer::Dispose() {
  // Icon handlers are disconnected before the hints are disposed, so disposal cannot lead back
  // into Select.
  for (SubscriptionPtr& selection : _hintSelections) selection->Unsubscribe();
  _hintSelections.clear();
  for (const auto& [id, hint] : _hints) hint->Dispose();
  _subscriptions.UnsubscribeAll();
}

bool HintsVisualizer::CanVisualize(const Hint& hint) const {
  return hint.State()->VisualizationType() == VisualizationType::Visible && !hint.State()->Done();
}

Hint* HintsVisualizer::FindHint(const std::string& id) const {
  const std::unique_ptr<Hint>* hint = _hints.TryGet(id);
  return hint ? hint->get() : nullptr;
}

void HintsVisualizer::UpdateVisual(IHintState& state) {
  // Hiding a hint moves the selection to the first eligible hint of that hint's tab, even if
  // another hint was current. With any other visualization the hint itself is requested.
  if (state.VisualizationType() == VisualizationType::Hide) {
    SelectCurrentTabHint(state.HintData().Tab());
    return;
  }
  if (Hint* hint = FindHint(state.Id())) _table.TrySelect(hint);
  else engine::Log::Error("Cannot get hint by id");
}

void HintsVisualizer::SelectCurrentTabHint(HintsTab tab) {
  for (const auto& [id, hint] : _hints)
    if (hint->Tab() == tab && CanVisualize(*hint)) {
      _table.TrySelect(hint.get());
      return;
    }
  // With nothing eligible in the tab, null makes the table clear its panels while its current hint
  // stays recorded.
  _table.TrySelect(nullptr);
}

void HintsVisualizer::UpdateCurrentVisual() {
  Hint* current = _table.CurrentHint();
  // A current hint that is still visible and unfinished is redrawn in place; otherwise the first
  // eligible hint of its tab takes over. Without a current hint nothing happens.
  if (!current || _table.TryUpdateSelected()) return;
  SelectCurrentTabHint(current->Tab());
}

void HintsVisualizer::HintDone(IHintState& state) {
  Hint* current = _table.CurrentHint();
  // Finishing a hint that is not current leaves the selection alone. The replacement search skips
  // the finished one through Done(), so that flag has to be set before the event is raised.
  if (current && current->State()->Id() == state.Id()) SelectCurrentTabHint(current->Tab());
}

void HintsVisualizer::TrySelect(IInteractable& interactable) {
  const EntityData* data = interactable.Data();
  if (!data) return;
  Hint* hint = FindHint(data->Id());
  if (!hint || hint == _table.CurrentHint() || hint->State()->VisualizationType() != VisualizationType::Visible) return;
  if (!_table.TrySelect(hint)) return;
  _table.ScrollTo(*hint);
  OnHintChanged.Raise();
}

void HintsVisualizer::SelectLink(const HintData& data) {
  Hint* hint = FindHint(data.Id());
  // A done hint is stopped here because the table would answer it by clearing the panels. The
  // result of TrySelect is not checked, so a link to the current hint still scrolls to it.
  if (!hint || hint->State()->Done()) return;
  _table.TrySelect(hint);
  _table.ScrollTo(*hint);
}

void HintsVisualizer::GetInSight(IInteractable& interactable) {
  // This marker filters looking only; PickUpItem bypasses it, so a picked up item can still select
  // its hint.
  if (dynamic_cast<IHintIgnore*>(&interactable)) return;
  TrySelect(interactable);
}

void HintsVisualizer::PickUpItem(Item& item) { TrySelect(item); }

}  // namespace game
