#pragma once
// The catch cut-scenes: timeline cut-scenes whose cameras and animated content
// are hung under scene points just before they play.
//   AbductionCutscene: its first camera and the null point its animated content
//     hangs from.
//   LookAtCutscene: also a look-at camera whose target is set before it plays.
//   ShelterCatchCutscene: a shelter's catch, with its first camera.
// Hanging a point under a parent: it is attached (keeping its world pose for the
// moment of the attach), then put at zero local pose, so that it coincides with
// the parent. An unset point is left alone.
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/timeline/camera_brain.h"
#include "game/player/cutscenes/cutscene.h"

namespace game {

class AbductionCutscene : public Cutscene {
public:
  static void SetTargetToParent(engine::Transform* target, engine::Transform& parent);
  void SetCameraToParent(engine::Transform& parent) { SetTargetToParent(_firstCamera.Get(), parent); }
  void SetNullToParent(engine::Transform& parent) { SetTargetToParent(_nullPoint.Get(), parent); }

  template <class V>
  void Fields(V& v) {
    Cutscene::Fields(v);
    v("_firstCamera", _firstCamera);
    v("_nullPoint", _nullPoint);
  }

private:
  engine::Ref<engine::Transform> _firstCamera;
  engine::Ref<engine::Transform> _nullPoint;
};

class LookAtCutscene : public AbductionCutscene {
public:
  // Without a look-at camera nothing is set.
  void SetLookAt(engine::Transform& target);

  template <class V>
  void Fields(V& v) {
    AbductionCutscene::Fields(v);
    v("_lookAtCamera", _lookAtCamera);
  }

private:
  engine::Ref<engine::VirtualCamera> _lookAtCamera;
};

class ShelterCatchCutscene : public Cutscene {
public:
  void SetCameraToParent(engine::Transform& parent) {
    AbductionCutscene::SetTargetToParent(_firstCamera.Get(), parent);
  }

  template <class V>
  void Fields(V& v) {
    Cutscene::Fields(v);
    v("_firstCamera", _firstCamera);
  }

private:
  engine::Ref<engine::Transform> _firstCamera;
};

}  // namespace game
