#pragma once
// Modal interactions the interactor uses, beside hiding places and cut-scenes.
//
//   InputInteraction: the player types a text into the on-screen panel. An empty
//   text runs the wrong-input actions and the panel stays open; any other text,
//   spaces included, closes the panel and goes to OnApplyInput. The panel's own
//   back button ends the entry without a text; back input does nothing (no
//   returnable). Interrupting it cancels the entry, which still hides the panel,
//   runs the end actions and raises OnExit (the control ignores that end).
//   AnimatableInteraction: one player played as a modal interaction, the cursor
//   shown on desktop builds; back (and an interruption) stops the player, and its
//   end runs the end actions and raises OnExit.
//   SwingInteraction: the ride on the swing: the movement pushes it and the
//   action launches the player; the ride ends when the launched projectile lands
//   (the swing's OnProjectileCollision is the only way to its Back). Its
//   permissions are set on every ride: riding (no back, action, movement to the
//   swing, camera free, interactor on), then launched (nothing, blind antagonist,
//   camera fixed). It is targetable (layer "Interaction") only while available.
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/world/doors/opening_states.h"
#include "game/world/interactions/input_ui.h"
#include "game/world/swing.h"

namespace game {

class InputInteraction : public EnvironmentInteraction, public virtual IContinuous {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IContinuous, IPermissive, IInterrupting>;

  engine::Event<const std::string&> OnApplyInput;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  ContiniousPermissions& Permessions() override { return _permissions.Permissions(); }
  void Interrupt() override;

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_input", _input);
    v("_canvas", _canvas);
    v("_startInteraction", _startInteraction);
    v("_applyInput", _applyInput);
    v("_wrondInput", _wrondInput);
    v("_endInteraction", _endInteraction);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }
  void OnInteract(Player&) override;

private:
  engine::Task<> PlayAnimation();
  void OnInput();

  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Ref<InputUI> _input;
  engine::Ref<CanvasFader> _canvas;
  SceneEvents _startInteraction, _applyInput, _wrondInput, _endInteraction;
  CancellationSource _token = std::make_unique<engine::CancellationTokenSource>();
  ContiniousPermissions::Data _permissions{nullptr, nullptr, nullptr, true, true, false, false, false, false};
  engine::EventToken _inputToken{};
};

class AnimatableInteraction : public EnvironmentInteraction, public virtual IContinuous, public IReturnable {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IContinuous, IPermissive, IInterrupting, IReturnable>;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  ContiniousPermissions& Permessions() override;
  void Back() override;
  void Interrupt() override;

  // Injected: makes the permission record (this as returnable, the cursor shown).
  void Construct();

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_animation", _animation);
    v("_startInteraction", _startInteraction);
    v("_endInteraction", _endInteraction);
  }

protected:
  void OnInteract(Player&) override { PlayAnimation().Forget(); }
  engine::Task<> PlayAnimation();

private:
  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Ref<BaseAnimation> _animation;
  SceneEvents _startInteraction, _endInteraction;
  std::optional<ContiniousPermissions::Data> _permessions;
};

class SwingInteraction : public InteractableEntity,
                         public virtual IContinuous,
                         public IReturnable,
                         public IActing {
public:
  using Interfaces =
      engine::di::Interfaces<IInteractable, IContinuous, IPermissive, IInterrupting, IReturnable, IActing>;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  ContiniousPermissions& Permessions() override;
  void Interact(Player& actor) override;
  void Action() override;
  void Back() override;
  void Interrupt() override;

  // Injected: makes the permission record.
  void Construct();

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_swing", _swing);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnAvailableChange() override;

private:
  ContiniousPermissions::Data& Data();

  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Ref<Swing> _swing;
  std::optional<ContiniousPermissions::Data> _permessions;
  engine::EventToken _landToken{};
};

}  // namespace game
