#pragma once
// Cutscene: a timeline player that hands the main camera to the cinematic camera
// brain for the timeline and gives the player camera its lens back afterwards.
//
//   Timeline start: OnBrainActivated(), then the brain is switched on.
//   Director stopped (at its end or by Stop): the lens is restored, then
//   OnBrainDeactivated() and the brain is switched off.
//   Lens restore (only with a rig and its camera): a field of view other than the
//   settings' is tweened back over their change duration (scaled time, the
//   default ease), killing the previous tween; the clip planes are set at once
//   either way.
//   With _useCameraBrain off or no brain, only the timeline plays.
// The rig is optional, so cut-scenes also play in scenes without a player.
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/timeline/camera_brain.h"
#include "engine/tween/tween.h"
#include "game/base/settings/camera_settings.h"
#include "game/player/camera/camera_motion.h"
#include "game/presentation/animations/timeline_animation.h"

namespace game {

class Cutscene : public TimelineAnimation {
public:
  void Construct(CameraSettings& settings, CameraMotion* cameraMotion);

  bool UseCameraBrain() const { return _useCameraBrain; }

  template <class V>
  void Fields(V& v) {
    TimelineAnimation::Fields(v);
    v("_useCameraBrain", _useCameraBrain);
    v("_cameraBrain", _cameraBrain);
  }

protected:
  void OnCutSceneStart() final;
  void PlayableStopped(engine::PlayableDirector& director) final;
  void StopExtention() final;
  void DestroyExtensions() final;

  // Just before the brain is switched on.
  virtual void OnBrainActivated() {}
  // Just before the brain is switched off.
  virtual void OnBrainDeactivated() {}
  // At the start of every play, after the lens tween was killed.
  virtual void OnExtentionStoped() {}

private:
  bool HasBrain() const { return _useCameraBrain && _cameraBrain.Get(); }
  void RestoreLens();

  bool _useCameraBrain = true;
  engine::Ref<engine::CameraBrain> _cameraBrain;
  CameraSettings* _cameraSettings = nullptr;
  CameraMotion* _cameraMotion = nullptr;
  engine::Tween _fowTween;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace game
