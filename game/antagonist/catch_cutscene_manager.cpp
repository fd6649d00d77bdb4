/*
 * Plays the catch cut-scenes, each method awaiting its cut-scene to the end. Points are hung and
 * the animator is set before Play, so the timeline starts with everything in place. For a hiding
 * place the shelter receives this object as its barrel-catch interface and can call back into
 * PrepareBarrelCatch.
 */
#include "game/antagonist/catch_cutscene_manager.h"

#include <stdexcept>

#include "engine/core/enum_names.h"
#include "engine/core/format.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

CatchCutsceneManager::CatchCutsceneManager(AntagonistBindings& antagonistBindings, AgentAnimator& animator,
                                           Player& player, AgentGrab& agentGrab, LookAtCutscene* lookAtCutscene,
                                           const CatchCutscenes& cutscenes)
    : _antagonistBindings(antagonistBindings),
      _animator(animator),
      _player(player),
      _agentGrab(agentGrab),
      _lookAtCutscene(lookAtCutscene),
      _cutscenes(cutscenes) {}

engine::Task<> CatchCutsceneManager::PlayLookAtAbduction() {
  if (!_lookAtCutscene) throw std::runtime_error("Cannot get look at catch cutscene");
  _lookAtCutscene->SetNullToParent(_player.CameraPoint());
  _lookAtCutscene->SetLookAt(*_antagonistBindings.RaycastPoint);
  co_await _lookAtCutscene->Play();
}

CatchCutsceneManager::CatchPose CatchCutsceneManager::ChoosePose() const {
  if (_animator.LookAroundSit) return CatchPose::Sit;
  CatchPose pose = CatchPose::Catch;
  // The pose is preset to Catch, so a draw that leaves it untouched still gives a valid one.
  ExtensionUtilities::TryGetRandom(_randomPoses, pose);
  return pose;
}

// A missing entry and a null entry fail alike, so callers can use the returned reference without a
// check.
AbductionCutscene& CatchCutsceneManager::GetCutscene(CatchPose pose, const char* message) const {
  const auto found = _cutscenes.find(pose);
  if (found == _cutscenes.end() || !found->second) throw std::runtime_error(message);
  return *found->second;
}

engine::Task<> CatchCutsceneManager::PlayAbduction() {
  // Drawn once and kept: a second ChoosePose() could return another random pose, and the cut-scene
  // would not match the animation.
  const CatchPose pose = ChoosePose();
  AbductionCutscene& cutscene =
      GetCutscene(pose, engine::Format("Cannot get {0} catch cutscene", engine::EnumName(pose)).c_str());
  // The lookup above comes first, so when it throws, the camera, null point and animator are still
  // untouched.
  cutscene.SetCameraToParent(_player.CameraPoint());
  cutscene.SetNullToParent(*_antagonistBindings.CameraPoint);
  _animator.DisableIK(0);
  _animator.Catch(pose);
  co_await cutscene.Play();
}

engine::Task<> CatchCutsceneManager::PlayAbduction(IShelter& shelter, engine::CancellationToken token) {
  co_await shelter.PlayCatchAnimation(*this, token);
}

engine::Task<> CatchCutsceneManager::PrepareBarrelCatch(engine::Transform& cap, engine::Transform& grabPoint,
                                                        engine::Transform& cameraPoint, engine::Transform& nullPoint,
                                                        engine::CancellationToken token) {
  // A catch cancelled before it starts must not take hold of the cap or change the animator.
  if (token.IsCancellationRequested()) co_return;
  AbductionCutscene& cutscene = GetCutscene(CatchPose::Barrel, "Cannot get barrel catch cutscene");
  cutscene.SetNullToParent(nullPoint);
  cutscene.SetCameraToParent(cameraPoint);
  _agentGrab.Grab(cap, grabPoint);
  _animator.DisableIK(0);
  _animator.Catch(CatchPose::Barrel);
  co_await cutscene.Play(token);
  // The token may have been cancelled during Play, so it is read again; only an uncancelled catch
  // returns the cap here.
  if (!token.IsCancellationRequested()) _agentGrab.ReturnGrabbedObject();
}

}  // namespace game
