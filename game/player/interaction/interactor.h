#pragma once
// Interactor: chooses what the player targets. Every PlayerData.UpdateDelay
// milliseconds of scaled time (so never while paused), while active and while
// something is in reach, it casts one ray from the main camera along its view,
// RaycastDistance long, past the layers nothing is targeted on; the hit
// collider's own object is the target when it carries an interactable in reach
// that is available or visible. It reports a new target (OnGetInSight), a change
// of its flags (OnIteractableUpdated) and its loss (OnGetOutSight), and uses it on
// request.
#include <cstdint>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/interaction/interactable.h"
#include "game/player/interaction/interactable_sensor.h"
#include "game/player/player_data.h"

namespace game {

class Interactor : public engine::AsyncOwner, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<InteractableSensor&, PlayerData&>;
  Interactor(InteractableSensor& sensor, PlayerData& data);

  engine::Event<IInteractable&> OnGetInSight;
  engine::Event<IInteractable&> OnGetOutSight;
  engine::Event<IInteractable&> OnIteractableUpdated;

  IInteractable* AvailableTarget() const { return _availableTarget.Get(); }
  bool IsActive() const { return _isActive; }
  // Any value drops a held target (the next pass finds it again when active).
  void SetIsActive(bool active);

  // Uses the target when there is one and it is available.
  bool TryInteract(Player& player);

  // Starts the targeting loop.
  void Initialize() override;
  // Ends the loop; no OnGetOutSight comes from it.
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Interactor"; }

  // One targeting pass (the loop runs it): Evaluate over what the ray finds.
  void UpdateTarget();
  // A pass over a ray's result: the interactable of the hit collider's own object,
  // or null for a miss or an object without one.
  void Evaluate(IInteractable* hit);

  // Every layer but those nothing is targeted on.
  static std::uint32_t TargetingMask();

private:
  IInteractable* CastRay() const;
  engine::Task<> TargetingLoop(engine::CancellationToken token);
  void SetTarget(IInteractable& target);
  void LoseTarget();
  void OnSensorExit();

  engine::Ref<engine::Camera> _camera;
  InteractableSensor& _sensor;
  PlayerData& _data;
  CancellationSource _cancellation;
  engine::Ref<IInteractable> _availableTarget;
  bool _lastAvailable = false;
  bool _lastVisible = false;
  bool _continueUpdate = true;
  bool _isActive = true;
  std::uint32_t _mask;
  engine::EventToken _exitToken;
};

}  // namespace game
