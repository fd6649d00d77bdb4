/*
 * Turns trigger entries, exits and door uses into visibility for renderers, objects, sounds and
 * icons. Colliders pass the tag check, then move a ZoneCounter, whose transitions start an update.
 * RenderersEnabledZone recomputes its state from all its counts, while the other two volumes
 * switch their lists directly. Start launches one delayed pass that reapplies the counts, which
 * also corrects parts left in another state in the editor.
 */
#include "game/world/zones/render_zones.h"

#include "engine/async/awaitables.h"
#include "engine/physics/collider.h"

namespace game {
namespace {

constexpr int kInitialUpdateDelay = 1000;  // ms of scaled time after the start

template <class R>
void EnableAll(const std::vector<engine::Ref<R>>& renderers, bool enabled) {
  // Refs that are unset or whose renderer was destroyed are skipped.
  for (const engine::Ref<R>& r : renderers)
    if (R* renderer = r.Get()) renderer->SetEnabled(enabled);
}

}  // namespace

bool ZoneCounter::Counts(const engine::Collider& collider) { return collider.gameObject().CompareTag("RenderController"); }

// ---------------------------------------------------------------- RenderersEnabledZone

void RenderersEnabledZone::OnEnable() {
  Count(_outerTrigger.Get(), _outerCollisionCount);
  Count(_innerTrigger.Get(), _innerCollisionCount);
  // Resizing to the same length keeps the old entries, so they still agree with _openedDoorCount
  // after the zone is disabled and enabled again.
  _countedOpen.resize(_doors.size(), false);
  // The index ties each report to its _countedOpen slot. The raw door pointer is used only inside
  // that door's own event.
  for (std::size_t i = 0; i < _doors.size(); ++i)
    if (OpenInteraction* door = _doors[i].Get())
      _doorSubscriptions.push_back({_doors[i], door->OnInteracted.Subscribe([this, i, door] { DoorReport(i, *door); })});
}

void RenderersEnabledZone::Count(SimpleTrigger* trigger, ZoneCounter& counter) {
  // An unset trigger leaves its counter at 0, so that volume counts as empty.
  if (!trigger) return;
  Subscription s{trigger, {}, {}};
  // The counter is captured by reference, which works because it is a member of this zone. The tag
  // check stands first so that other colliders never move the count.
  s.enter = trigger->OnObjectEnter.Subscribe([this, &counter](engine::Collider& c) {
    if (ZoneCounter::Counts(c) && counter.Enter()) UpdateZone();
  });
  s.exit = trigger->OnObjectExit.Subscribe([this, &counter](engine::Collider& c) {
    if (ZoneCounter::Counts(c) && counter.Exit()) UpdateZone();
  });
  _subscriptions.push_back(s);
}

void RenderersEnabledZone::OnDisable() {
  // Triggers and doors may be destroyed before the zone, so each Ref is resolved again before
  // unsubscribing.
  for (const Subscription& s : _subscriptions)
    if (SimpleTrigger* trigger = s.trigger.Get()) {
      trigger->OnObjectEnter.Unsubscribe(s.enter);
      trigger->OnObjectExit.Unsubscribe(s.exit);
    }
  _subscriptions.clear();
  for (const DoorSubscription& s : _doorSubscriptions)
    if (OpenInteraction* door = s.door.Get()) door->OnInteracted.Unsubscribe(s.token);
  _doorSubscriptions.clear();
}

void RenderersEnabledZone::DoorReport(std::size_t index, OpenInteraction& door) {
  const OpeningState state = door.StateTitle();
  if (state == OpeningState::Locked) return;
  const bool open = state == OpeningState::Open;
  // A repeated report of the same state changes nothing, which also keeps the count from dropping
  // below 0: a door is taken off only after it was added.
  if (_countedOpen[index] == open) return;
  _countedOpen[index] = open;
  // With two doors, the first opening takes the count from 0 to 1 and updates, the second makes 2
  // silently; closing one gives 1 silently, closing the other gives 0 and updates. The increment
  // tests the old value, the decrement the new one.
  if (open ? _openedDoorCount++ == 0 : --_openedDoorCount == 0) UpdateZone();
}

bool RenderersEnabledZone::IsVisible() const {
  // With an inner trigger, an outer count of 1 and no open door is hidden, but an inner count of 1
  // shows the zone whatever the doors do. Without one, doors have no effect.
  if (_innerTrigger)
    return (_outerCollisionCount.Count() > 0 && _openedDoorCount > 0) || _innerCollisionCount.Count() > 0;
  return _outerCollisionCount.Count() > 0;
}

void RenderersEnabledZone::UpdateZone() {
  // Worked out afresh instead of taken from the caller: leaving the outer volume while still
  // inside the inner one must not hide anything.
  const bool visible = IsVisible();
  EnableAll(_renderers, visible);
  for (const engine::Ref<engine::GameObject>& o : _objectsToDisable)
    if (engine::GameObject* object = o.Get()) object->SetActive(visible);
  for (const engine::Ref<engine::AudioSource>& s : _audioSources)
    if (engine::AudioSource* source = s.Get()) source->SetVolume(visible ? _maxVolume : _minVolume);
}

engine::Task<> RenderersEnabledZone::InitialUpdate() {
  co_await engine::Delay(kInitialUpdateDelay);
  UpdateZone();
}

// ---------------------------------------------------------------- RenderersDisabledZone

void RenderersDisabledZone::OnTriggerEnter(engine::Collider& other) {
  if (ZoneCounter::Counts(other) && _collisionCount.Enter()) SetRenderers(false);
}

void RenderersDisabledZone::OnTriggerExit(engine::Collider& other) {
  if (ZoneCounter::Counts(other) && _collisionCount.Exit()) SetRenderers(true);
}

void RenderersDisabledZone::SetRenderers(bool enabled) { EnableAll(_renderers, enabled); }

engine::Task<> RenderersDisabledZone::InitialUpdate() {
  co_await engine::Delay(kInitialUpdateDelay);
  // If the view entered during the delay, this repeats the hiding OnTriggerEnter already did.
  SetRenderers(_collisionCount.Count() == 0);
}

// ---------------------------------------------------------------- HideIconVolume

void HideIconVolume::OnTriggerEnter(engine::Collider& other) {
  if (ZoneCounter::Counts(other) && _collisionCount.Enter()) SetIcons(true);
}

void HideIconVolume::OnTriggerExit(engine::Collider& other) {
  if (ZoneCounter::Counts(other) && _collisionCount.Exit()) SetIcons(false);
}

void HideIconVolume::SetIcons(bool enabled) { EnableAll(_icons, enabled); }

engine::Task<> HideIconVolume::InitialUpdate() {
  co_await engine::Delay(kInitialUpdateDelay);
  // Icons left enabled in the editor are hidden here when nobody is inside.
  SetIcons(_collisionCount.Count() > 0);
}

}  // namespace game
