#pragma once
// The root component of the player's object template: the parts the player's
// services are made from, filled in the template.
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/body/player_body.h"
#include "game/player/surface_manager.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class PlayerBindings : public engine::Component {
public:
  engine::Ref<PlayerBody> Body;
  engine::Ref<engine::AudioSource> StepsSource;
  engine::Ref<engine::AudioSource> SFXSource;
  // Where the camera sits; the look turns it.
  engine::Ref<engine::Transform> CameraPoint;
  // Where a held item sits.
  engine::Ref<engine::Transform> ItemPoint;
  engine::Ref<engine::Transform> RadioPoint;
  engine::Ref<engine::Transform> Head;
  // Where the ground-surface ray of the step sounds starts.
  engine::Ref<engine::Transform> SurfaceRayPoint;
  engine::Ref<game::SurfaceManager> SurfaceManager;
  // Played when the player lands from a fall.
  engine::Ref<BaseAnimation> CameraBounce;

  template <class V>
  void Fields(V& v) {
    v("Body", Body);
    v("StepsSource", StepsSource);
    v("SFXSource", SFXSource);
    v("CameraPoint", CameraPoint);
    v("ItemPoint", ItemPoint);
    v("RadioPoint", RadioPoint);
    v("Head", Head);
    v("SurfaceRayPoint", SurfaceRayPoint);
    v("SurfaceManager", SurfaceManager);
    v("CameraBounce", CameraBounce);
  }
};

}  // namespace game
