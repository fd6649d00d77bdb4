/*
 * Owns the current table of hints and applies progress, scene moves and unlocks to it. The table
 * comes either from the run file (TryLoad) or from the definitions (ClearTemporary), and is
 * swapped as a whole by ReplaceTable. Subscriptions point at the table's entries, so they are
 * dropped before a swap and made again after it. The count of opened hints lives in Prefs and the
 * unlocked parts in their own file, both apart from the run file.
 */
#include "game/ui/hints/hints_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/ui/hints/hint_components.h"

namespace game {

// The table starts empty, so lookups by id find nothing until a load or a clear builds it; only
// the count is restored here.
HintsSystem::HintsSystem(HintsSerializer& serializer, ItemsTracking& tracking, HintDataSet& dataSet,
                         HintCountSet& hintCountSet, GameState& gameState, PlatformSettings& platformSettings)
    : _serializer(serializer),
      _tracking(tracking),
      _dataSet(dataSet),
      _hintCountSet(hintCountSet),
      _gameState(gameState),
      _platformSettings(platformSettings),
      _openHintsCount(engine::Prefs::GetInt(OpenHintsCount, 0)) {}

void HintsSystem::HintReward::GetReward() {
  engine::Log::Info("Get hint reward");
  _hintsSystem.UnlockHint(_hintUnlock);
}

// Hands out the live inner states, not copies; a caller that keeps them after the table is
// replaced holds states the system no longer updates.
std::vector<std::shared_ptr<IExecutableHintState>> HintsSystem::GetHints() const {
  std::vector<std::shared_ptr<IExecutableHintState>> hints;
  for (const auto& [id, entry] : _hints) hints.push_back(entry->GetHintState());
  return hints;
}

int HintsSystem::GetCompletedHintsNumber() const {
  return static_cast<int>(std::count_if(_hints.begin(), _hints.end(),
                                        [](const auto& entry) { return entry.second->GetHintState()->Done(); }));
}

void HintsSystem::SetCompleted(const std::string& id) {
  const LinksHintStatePtr* entry = _hints.TryGet(id);
  // Unknown ids and hints already done are ignored, so a repeated report does not raise OnHintDone
  // again.
  if (!entry || (*entry)->GetHintState()->Done()) return;
  // Held: a handler may rebuild the table.
  const LinksHintStatePtr hint = *entry;
  // Hints that link to this one may complete inside this call, before OnHintDone is raised.
  hint->SetCompleted(true);
  OnHintDone.Raise(*hint);
}

void HintsSystem::UpdateSceneFor(std::span<const std::string> ids) {
  for (const std::string& id : ids) UpdateSceneFor(id);
  // Raised once after the whole batch, because SetScene itself raises nothing.
  OnHintsUpdated.Raise();
}

void HintsSystem::UpdateSceneFor(const std::string& id) {
  if (const LinksHintStatePtr* entry = _hints.TryGet(id)) {
    // The shared pointer keeps the state alive if a visualization handler replaces the table
    // during the update.
    const HintStatePtr state = (*entry)->GetHintState();
    UpdateHint(*state);
  }
}

void HintsSystem::UpdateHint(HintState& state) {
  std::string scene;
  if (_tracking.TryGetSceneFor(state.Id(), scene)) {
    // An item that gains a scene brings its hidden hint back; a Locked hint stays locked.
    if (state.VisualizationType() == VisualizationType::Hide) state.SetVisualizationType(VisualizationType::Visible);
    state.SetScene(std::move(scene));
  } else {
    // The default scene is not used here, unlike in CreateHints.
    state.SetScene("");
  }
}

void HintsSystem::SetVisualizationType(const HintDataSet* data, VisualizationType type, bool openAllComponents,
                                       bool completed) {
  if (!data) {
    engine::Log::Error("HintsSystem.SetVisualizationType: no hint data set");
    return;
  }
  for (const HintData* hint : data->GetHints()) {
    const LinksHintStatePtr* found = _hints.TryGet(hint->Id());
    if (!found) continue;
    const LinksHintStatePtr entry = *found;
    HintState& state = *entry->GetHintState();
    state.SetVisualizationType(type);
    if (openAllComponents) {
      state.ChangeDescriptionOpening(true);
      state.ChangeSceneOpening(true);
      state.ChangeLinksOpening(true);
    }
    // Passing false does not reopen a finished hint, since HintState ignores it.
    entry->SetCompleted(completed);
  }
  OnHintsUpdated.Raise();
}

int HintsSystem::GetMaxHintsCount() const { return _hintCountSet.GetHintsCount(_gameState.Difficulty()); }

void HintsSystem::SetOpenHintsCount(int count) {
  _openHintsCount = count;
  // The member and Prefs are updated before the event, so a listener that reads either gets the
  // new count.
  engine::Prefs::SetInt(OpenHintsCount, count);
  OnHintsCountUpdate.Raise(count);
}

void HintsSystem::UnlockHint(const HintUnlock& unlock) {
  // Off mobile each unlock uses up one of a limited number. With a cap of 3 and a count of 2 the
  // count becomes 3 and the unlock goes on; the next one returns here. On mobile neither the cap
  // nor the count applies.
  if (!_platformSettings.IsMobile()) {
    // The video was watched already: past the cap the unlock is simply dropped.
    if (_openHintsCount >= GetMaxHintsCount()) return;
    SetOpenHintsCount(_openHintsCount + 1);
  }
  // Looked up again by id, because the table may have been rebuilt since the unlock was requested
  // and unlock.State may belong to the old one.
  const LinksHintStatePtr* entry = unlock.State ? _hints.TryGet(unlock.State->Id()) : nullptr;
  if (!entry) {
    engine::Log::Error("Cannot get hint by id");
    return;
  }
  // The panel names the part; it is gone when its scene unloaded during the video.
  HintComponent* component = unlock.Component.Get();
  if (!component) {
    engine::Log::Error("The hint part to unlock has no panel any more: " + unlock.State->Id());
    return;
  }
  HintState& state = *(*entry)->GetHintState();
  switch (component->Type()) {
    case HintType::Link:
      state.ChangeLinksOpening(true);
      break;
    case HintType::Scene:
      state.ChangeSceneOpening(true);
      break;
    case HintType::Description:
      state.ChangeDescriptionOpening(true);
      break;
  }
  component->SetVisible();
  // Written at once, since Save stores the run file and the count but not the unlocked parts.
  SaveOpening();
}

bool HintsSystem::SaveOpening() const {
  std::vector<const IHintState*> states;
  for (const auto& [id, entry] : _hints) states.push_back(entry.get());
  return _serializer.SaveOpening(states);
}

bool HintsSystem::Save() {
  engine::Log::Info("Save hints in file");
  engine::Prefs::SetInt(OpenHintsCount, _openHintsCount);
  return _serializer.Save(_hints);
}

void HintsSystem::ReplaceTable(HintsMap table) {
  // Disposed explicitly because the entries are shared: one still held elsewhere would otherwise
  // keep reacting to its links.
  for (auto& [id, entry] : _hints) entry->Dispose();
  _hints = std::move(table);
}

void HintsSystem::SubscribeUpdates() {
  // Subscribes to the linked entry rather than its inner state, so OnHintUpdated passes on the
  // LinksHintState.
  for (const auto& [id, entry] : _hints)
    _subscriptions.Add(
        std::make_shared<HintStateSubscribtion>(*entry, [this](IHintState& state) { OnHintUpdated.Raise(state); }));
}

bool HintsSystem::TryLoad() {
  // Has to come before ReplaceTable, as these subscriptions refer to entries of the old table.
  _subscriptions.UnsubscribeAll();
  _openHintsCount = engine::Prefs::GetInt(OpenHintsCount, 0);
  OnHintsCountUpdate.Raise(_openHintsCount);
  HintsMap table;
  const bool loaded = _serializer.TryLoad(table);
  if (!loaded) {
    // A failed load still leaves a usable table, built from the definitions; false only tells the
    // caller that no run was restored.
    ClearTemporary();
    return false;
  }
  ReplaceTable(std::move(table));
  SubscribeUpdates();
  return true;
}

void HintsSystem::Clear() {
  if (!_platformSettings.IsMobile()) {
    SetOpenHintsCount(0);
    // Has to precede ClearTemporary: CreateHints reads the unlock file, and the old unlocked parts
    // would return with the new table. On mobile they are kept on purpose of this branch, along
    // with the count.
    _serializer.SaveOpening({});
  }
  ClearTemporary();
}

void HintsSystem::ClearTemporary() {
  // The subscriptions are on the entries: dropped before the entries go.
  _subscriptions.UnsubscribeAll();
  ReplaceTable({});
  const std::vector<const HintData*> hints = _dataSet.GetHints();
  ReplaceTable(_serializer.CreateHints(hints));
  SubscribeUpdates();
}

}  // namespace game
