/*
 * Each pass of the loop that Initialize starts casts a ray, and Evaluate compares the result with
 * the held target and raises the sight events. A pass does nothing while the sensor is empty, so
 * the exit subscription made in the constructor drops the target then. TryInteract acts on
 * whatever target the last pass left.
 */
#include "game/player/interaction/interactor.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/player/camera/main_camera.h"

namespace game {

// The mask is the complement of the listed layers, so a layer added to the project later is hit by
// the ray unless it is named here.
std::uint32_t Interactor::TargetingMask() {
  return ~engine::LayerMask::GetMask({"Overlay", "Ignore Raycast", "ClimbingPeak", "InvisibleWall", "Character",
                                      "PhysicsOnly", "Push", "ThudraTrigger"});
}

Interactor::Interactor(InteractableSensor& sensor, PlayerData& data)
    : _camera(FindMainCamera()), _sensor(sensor), _data(data), _mask(TargetingMask()) {
  _exitToken = _sensor.OnInteractableExit.Subscribe([this] { OnSensorExit(); });
  if (!_camera) engine::Log::Error("The interactor has no main camera: nothing can be targeted");
  if (_data.UpdateDelay() < 0)
    engine::Log::Error("PlayerData.UpdateDelay is {0} ms; the targeting pass runs every frame", _data.UpdateDelay());
}

void Interactor::Initialize() {
  TargetingLoop(AsyncExtensions::Refresh(_cancellation).Token()).Forget();
}

engine::Task<> Interactor::TargetingLoop(engine::CancellationToken token) {
  while (_continueUpdate) {
    UpdateTarget();
    co_await engine::Delay(std::max(0, _data.UpdateDelay()), token);
  }
}

void Interactor::UpdateTarget() {
  if (!_isActive || _sensor.Count() == 0) return;
  Evaluate(CastRay());
}

IInteractable* Interactor::CastRay() const {
  engine::Camera* camera = _camera.Get();
  if (!camera) return nullptr;
  const engine::Transform& view = camera->transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(view.Position(), view.Forward(), hit, _data.RaycastDistance(), _mask)) return nullptr;
  return hit.collider->gameObject().GetComponent<IInteractable>();
}

void Interactor::Evaluate(IInteractable* hit) {
  // Repeated from UpdateTarget because Evaluate is public and can be called without it.
  if (!_isActive || _sensor.Count() == 0) return;
  if (!hit || !_sensor.Contains(hit) || (!hit->IsAvailable() && !hit->IsVisible())) {
    LoseTarget();
    return;
  }
  if (_availableTarget.Get() != hit) {
    SetTarget(*hit);
    OnGetInSight.Raise(*hit);
  } else if (hit->IsAvailable() != _lastAvailable || hit->IsVisible() != _lastVisible) {
    // Storing the flags again keeps the same change from being reported on the next pass.
    SetTarget(*hit);
    OnIteractableUpdated.Raise(*hit);
  }
}

void Interactor::SetTarget(IInteractable& target) {
  _availableTarget = &target;
  _lastAvailable = target.IsAvailable();
  _lastVisible = target.IsVisible();
}

void Interactor::LoseTarget() {
  IInteractable* target = _availableTarget.Get();
  // Cleared before the event, so a listener that reads AvailableTarget gets null, and a second
  // call raises nothing.
  _availableTarget = nullptr;
  if (target) OnGetOutSight.Raise(*target);
}

void Interactor::OnSensorExit() {
  if (_sensor.Count() == 0) LoseTarget();
}

void Interactor::SetIsActive(bool active) {
  _isActive = active;
  LoseTarget();
}

bool Interactor::TryInteract(Player& player) {
  IInteractable* target = _availableTarget.Get();
  // Availability is asked again because it may have changed since the last pass; a target that is
  // only visible is refused.
  if (!target || !target->IsAvailable()) return false;
  target->Interact(player);
  return true;
}

void Interactor::Dispose() {
  _sensor.OnInteractableExit.Unsubscribe(_exitToken);
  _continueUpdate = false;
  _isActive = false;
  AsyncExtensions::CancelAndDispose(_cancellation);
}

}  // namespace game
