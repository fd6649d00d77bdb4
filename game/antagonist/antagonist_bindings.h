#pragma once
// The root component of the antagonist's object template: the parts the
// antagonist's services are made from, filled in the template.
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_grab.h"
#include "game/antagonist/antagonist_body.h"
#include "game/player/surface_manager.h"

namespace game {

class AntagonistBindings : public engine::Component {
public:
  engine::Ref<AntagonistBody> Body;
  engine::Ref<AgentAnimator> Animator;
  // The eyes: origin of the sight rays.
  engine::Ref<engine::Transform> RaycastPoint;
  // What the head and the aim rig look at, and where it rests.
  engine::Ref<engine::Transform> AimPoint;
  engine::Ref<engine::Transform> DefaultAimPoint;
  // The point the catch and abduction scenes put their cameras on.
  engine::Ref<engine::Transform> CameraPoint;
  engine::Ref<AgentGrab> Grab;
  engine::Ref<engine::AudioSource> VoiceSource;
  engine::Ref<engine::AudioSource> StepSource;
  engine::Ref<game::SurfaceManager> SurfaceManager;

  template <class V>
  void Fields(V& v) {
    v("Body", Body);
    v("Animator", Animator);
    v("RaycastPoint", RaycastPoint);
    v("AimPoint", AimPoint);
    v("DefaultAimPoint", DefaultAimPoint);
    v("CameraPoint", CameraPoint);
    v("Grab", Grab);
    v("VoiceSource", VoiceSource);
    v("StepSource", StepSource);
    v("SurfaceManager", SurfaceManager);
  }
};

}  // namespace game
