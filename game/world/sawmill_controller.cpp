/*
 * Runs the saw along two paths that end in the same scene. A live use goes from OnInteract into
 * the Saw coroutine, which waits for the log's ride; a restored one goes through
 * OnDisposeInitialize, which sets the end pose at once and runs no actions. Both finish in
 * SplitLog.
 */
#include "game/world/sawmill_controller.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"
#include "game/base/utils/poses.h"

namespace game {

void SawmillController::ActivateController() {
  // Set before the button is looked at, so a missing button or a missing slot costs only the
  // lamp's look, not the power.
  _isReady = true;
  engine::Renderer* button = _buttonMaterialHandler.Get();
  if (!button) return;
  // The button's lamp is its second slot.
  if (button->MaterialCount() < 2) {
    engine::Log::Error("{0}: the sawmill's button {1} has no second material slot; it keeps its look",
                       gameObject().Path(), button->gameObject().Path());
    return;
  }
  // The whole list is read, slot 1 is replaced and the list is written back, so slot 0 and any
  // slots after 1 keep their materials.
  std::vector<engine::Ref<engine::Material>> materials = button->SharedMaterials();
  materials[1] = _onMaterial;
  button->SetSharedMaterials(std::move(materials));
}

void SawmillController::StopParticle() {
  for (const engine::Ref<engine::ParticleSystem>& particles : _particles)
    if (engine::ParticleSystem* system = particles.Get()) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void SawmillController::OnEnable() {
  if (SceneObjectTrigger* trigger = _particleTrigger.Get())
    _particleToken = trigger->OnObjectExit.Subscribe([this] { StopParticle(); });
}

void SawmillController::OnDisable() {
  if (SceneObjectTrigger* trigger = _particleTrigger.Get()) trigger->OnObjectExit.Unsubscribe(_particleToken);
  _particleToken = {};
}

void SawmillController::OnInteract(Player&) {
  if (!_isReady) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Saw().Forget();
}

engine::Task<> SawmillController::Saw() {
  // Comes before the first wait, so the interaction is already used up during the ride.
  Dispose();
  if (BaseAnimation* saw = _sawAnimation.Get()) saw->Play().Forget();
  engine::GameObject* log = _log.Get();
  engine::Transform* end = _movePoint.Get();
  // Without a log or a move point there is no ride to wait for: the saw stops straight away and
  // the log is split where it is.
  if (log && end) {
    if (!_logMovement) _logMovement = std::make_unique<PathMovement>(&log->transform());
    std::vector<TweenPoint> ride;
    ride.emplace_back(end->Position(), end->Rotation(), false, _duration, engine::Ease::Linear);
    co_await _logMovement->Move(ride);
  }
  if (BaseAnimation* saw = _sawAnimation.Get()) saw->Stop();
  SplitLog();
  ExtensionUtilities::Invoke(_endAnimation);
}

void SawmillController::OnDisposeInitialize() {
  PutLogAtEnd();
  SplitLog();
  SetIsAvailable(false);
}

void SawmillController::PutLogAtEnd() {
  engine::GameObject* log = _log.Get();
  engine::Transform* end = _movePoint.Get();
  if (log && end) log->transform().SetPositionAndRotation(end->Position(), end->Rotation());
}

void SawmillController::SplitLog() {
  if (engine::GameObject* whole = _longLog.Get()) whole->SetActive(false);
  // Either half may be absent; the other is still released.
  for (engine::Rigidbody* half : {_leftLog.Get(), _rightLog.Get()}) {
    if (!half) continue;
    half->gameObject().SetActive(true);
    half->SetIsKinematic(false);
  }
}

}  // namespace game
