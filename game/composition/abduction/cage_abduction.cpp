/*
 * Moves the player into the cage and out again through two separate sequences: OnAbduct ends with
 * the enter animation, and a cage trigger later starts ExitSequence without awaiting it. _isEnter
 * and the cage's disposed state decide whether a trigger counts. Construct must run first, because
 * the sequences use the pointers it stores.
 */
#include "game/composition/abduction/cage_abduction.h"

#include "engine/core/math.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void CageAbduction::Construct(CameraMotion& cameraMotion, Player& player) {
  _cameraMotion = &cameraMotion;
  _player = &player;
}

ContiniousPermissions::Data& CageAbduction::Data() {
  // Built on first use, so permissions can be asked for before any abduction; later changes edit
  // this same object.
  if (!_permissions) _permissions.emplace(nullptr, nullptr, nullptr, false, true, false, false, false, false);
  return *_permissions;
}

void CageAbduction::OnEnable() {
  _triggerTokens.clear();
  // An unset trigger still gets an empty token, keeping token i paired with trigger i for
  // OnDisable.
  for (auto& trigger : _cageTriggers)
    _triggerTokens.push_back(trigger ? trigger->OnCageEnter.Subscribe(this, &CageAbduction::ExitCage)
                                     : engine::EventToken{});
}

void CageAbduction::OnDisable() {
  for (std::size_t i = 0; i < _triggerTokens.size() && i < _cageTriggers.size(); ++i)
    if (CageTrigger* trigger = _cageTriggers[i].Get()) trigger->OnCageEnter.Unsubscribe(_triggerTokens[i]);
  _triggerTokens.clear();
}

void CageAbduction::OnDestroy() { AsyncExtensions::CancelAndDispose(_token); }

engine::Task<> CageAbduction::OnAbduct(Player&, const AbductionEvents& events) {
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  _cage->MoveToState(DisposableState::Available);
  _cage->Initialize();
  _cage->EnterCage();
  _isEnter = true;
  // Reset before the world rotation is read for the warp.
  _cameraTarget->SetLocalRotation(engine::math::Identity());
  _cameraMotion->WarpRotationTo(_cameraTarget->Position(), _cameraTarget->Rotation(), _cameraTarget.Get());
  _cameraMotion->SetRotationTarget(*_cameraTarget);
  // Set before _onEnter is raised, so listeners already find the cage in the permissions.
  Data().ChangeData(nullptr, nullptr, _cage.Get(), false, true, false, false, true, false);
  _onEnter.Raise();
  co_await _enterAnimation->Play(token);
  ExtensionUtilities::Invoke(events);
}

void CageAbduction::ExitCage() {
  if (!_isEnter || _cage->IsDisposed()) return;
  Data().ChangeData(nullptr, nullptr, nullptr, false, true, false, false, false, false);
  _enterAnimation->Stop();
  // Disposing now makes a second trigger during the exit cut-scene return early, since _isEnter
  // stays true until that ends.
  _cage->Dispose();
  ExitSequence().Forget();
}

engine::Task<> CageAbduction::ExitSequence() {
  engine::Transform& cameraPoint = _player->CameraPoint();
  _cameraMotion->WarpRotationTo(cameraPoint.Position(), cameraPoint.Rotation(), &cameraPoint);
  co_await _exitAnimation->Play();
  cameraPoint.SetLocalRotation(engine::math::Identity());
  _cameraMotion->WarpRotationTo(cameraPoint.Position(), cameraPoint.Rotation(), &cameraPoint);
  _cameraMotion->SetRotationTarget(cameraPoint);
  _cameraMotion->SetNextRotation(0, 0);
  _cameraMotion->ReturnCamera(0).Forget();
  _cage->SetActive(false);
  _isEnter = false;
  _onExit.Raise();
}

void CageAbduction::Interrupt() {
  AsyncExtensions::TryCancel(_token);
  _exitAnimation->Interrupt();
  _cage->SetActive(false);
  _cage->Dispose();
  // Cleared before the event, so listeners see the player as outside; _onExit is not raised here.
  _isEnter = false;
  _onInterrupted.Raise();
}

}  // namespace game
