#pragma once
// CageAbduction: the player is locked in the hanging cage. Entering makes the
// cage the current modal interaction: the camera follows the cage's camera
// target, the movement axes swing the cage, and the enter animation plays
// (bound to the cage's token); the place's sequence ends there, with the player
// still inside. A cage trigger then lets the player out: the cage is spent, the
// exit cut-scene plays (on no token), the camera comes back to the player, the
// broken cage shows and OnExit is raised. An interruption ends all of it at once.
// A trigger while the player is not inside, or after the cage is spent, does
// nothing.
#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/abducting.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/continuous/continuous.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/cut_scene_player.h"
#include "game/world/cage.h"

namespace game {

class CageAbduction : public BaseAbduction, public virtual IContinuous {
public:
  using Interfaces = engine::di::Interfaces<IAbducting, IContinuous, IPermissive, IInterrupting>;

  void Construct(CameraMotion& cameraMotion, Player& player);
  game::AbductionType AbductionType() const override { return AbductionType::Cage; }

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  ContiniousPermissions& Permessions() override { return Data().Permissions(); }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  void Interrupt() override;

  bool IsEnter() const { return _isEnter; }

  template <class V>
  void Fields(V& v) {
    BaseAbduction::Fields(v);
    v("_cameraTarget", _cameraTarget);
    v("_cage", _cage);
    v("_enterAnimation", _enterAnimation);
    v("_exitAnimation", _exitAnimation);
    v("_cageTriggers", _cageTriggers);
  }

protected:
  engine::Task<> OnAbduct(Player& player, const AbductionEvents& events) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  ContiniousPermissions::Data& Data();
  void ExitCage();
  engine::Task<> ExitSequence();

  engine::Ref<engine::Transform> _cameraTarget;
  engine::Ref<Cage> _cage;
  engine::Ref<BaseAnimation> _enterAnimation;
  engine::Ref<CutScenePlayer> _exitAnimation;
  std::vector<engine::Ref<CageTrigger>> _cageTriggers;
  std::optional<ContiniousPermissions::Data> _permissions;
  CancellationSource _token;
  CameraMotion* _cameraMotion = nullptr;
  Player* _player = nullptr;
  bool _isEnter = false;
  std::vector<engine::EventToken> _triggerTokens;
  engine::Event<> _onEnter, _onExit, _onInterrupted;
};

}  // namespace game
