#pragma once
// SawmillController: the saw, a one-shot interaction. The generator powers it
// (ActivateController: the control button's second material slot shows the on
// material); a use before that runs only the invalid actions. A powered use
// runs the start actions and saws: used up at once, the saw runs while the log
// rides (linear) to the move point's world pose, then the saw stops, the long
// log is hidden and the two halves are shown and left to physics, and the end
// actions run. Restored used up, the log lies at its end pose, split, and the
// saw cannot be used. Being powered is not saved: the generator powers the saw
// again when it is restored.
// While enabled, the particle volume's OnObjectExit stops every sawdust system
// (children included; emitted particles live on).
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/triggers/object_triggers.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class SawmillController : public DisposeInteraction {
public:
  void ActivateController();
  void StopParticle();
  bool IsReady() const { return _isReady; }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_log", _log);
    v("_longLog", _longLog);
    v("_leftLog", _leftLog);
    v("_rightLog", _rightLog);
    v("_sawAnimation", _sawAnimation);
    v("_movePoint", _movePoint);
    v("_duration", _duration);
    v("_buttonMaterialHandler", _buttonMaterialHandler);
    v("_onMaterial", _onMaterial);
    v("_particleTrigger", _particleTrigger);
    v("_particles", _particles);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Saw();
  void SplitLog();
  void PutLogAtEnd();

  engine::Ref<engine::GameObject> _log, _longLog;
  engine::Ref<engine::Rigidbody> _leftLog, _rightLog;
  engine::Ref<BaseAnimation> _sawAnimation;
  engine::Ref<engine::Transform> _movePoint;
  float _duration = 0;
  engine::Ref<engine::Renderer> _buttonMaterialHandler;
  engine::Ref<engine::Material> _onMaterial;
  engine::Ref<SceneObjectTrigger> _particleTrigger;
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction, _invalidInteraction, _endAnimation;
  std::unique_ptr<PathMovement> _logMovement;
  engine::EventToken _particleToken;
  bool _isReady = false;
};

}  // namespace game
