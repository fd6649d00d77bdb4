/*
 * Carries out the scene actions on single entries and feeds the listeners' events into their
 * action lists. References are resolved when an entry runs, so targets may vanish between runs.
 */
#include "game/world/scene_actions.h"

#include "engine/physics/collider.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/body/player_body.h"
#include "game/world/zones/render_zones.h"

namespace game {

void EntityAvailable::SetTargetActive() const {
  if (!_entity) return;
  InteractableEntity& entity = *_entity;
  entity.SetIsAvailable(_targetActive);
  // The layer changes along with the flag, so the object's layer always matches the availability
  // set here.
  entity.gameObject().SetLayer(engine::LayerMask::NameToLayer(_targetActive ? "InteractionView" : "Ignore Raycast"));
}

void RigidbodyPosition::SetTargetPosition() const {
  if (!Body || !Position) return;
  const engine::Transform& target = *Position;
  // The pose is written through the transform; the body's velocity is not reset here.
  Body->transform().SetPositionAndRotation(target.Position(), target.Rotation());
}

void PlayerTriggerListener::OnTriggerEnter(engine::Collider& other) {
  if (!_isAvailable) return;
  // The PlayerBody must sit on the same object as the entering collider.
  if (other.gameObject().GetComponent<PlayerBody>()) ExtensionUtilities::Invoke(_enter);
}

void DisposableListener::OnEnable() {
  _subscribed = _disposable;
  if (IEnvironmentDisposable* disposable = _subscribed.Get())
    _token = disposable->OnDisposed().Subscribe([this] { ExtensionUtilities::Invoke(_events); });
}

void DisposableListener::OnDisable() {
  if (IEnvironmentDisposable* disposable = _subscribed.Get()) disposable->OnDisposed().Unsubscribe(_token);
  _subscribed = nullptr;
}

void VolumeTrigger::IncrementCounter() {
  // With two colliders the count goes 0, 1, 2, 1, 0: the enter list runs on the first step and the
  // exit list on the last.
  const int old = _collisionCount++;
  if (old == 0) ExtensionUtilities::Invoke(_enterEvents);
}

void VolumeTrigger::DecrementCounter() {
  const int old = _collisionCount--;
  if (old == 1) ExtensionUtilities::Invoke(_exitEvents);
}

void VolumeTrigger::OnTriggerEnter(engine::Collider& other) {
  if (ZoneCounter::Counts(other)) IncrementCounter();
}

void VolumeTrigger::OnTriggerExit(engine::Collider& other) {
  if (ZoneCounter::Counts(other)) DecrementCounter();
}

}  // namespace game
