#pragma once
// ViewInteraction: a look-through point (a gap in a wall, a keyhole), a modal
// interaction marked IWatch. Using it walks the player to the point
// (_comeInteraction, unaffected by an interrupt), then the camera moves into the
// view (_changeCameraView) and back and look input are handed over; Back flies
// the camera back to the player, who then faces where the camera looked.
//
//   enter:     renew the token, stop the view, unavailable, OnEnter, the walk;
//              a token cancelled meanwhile ends it there; back and look allowed;
//              the view from its defaults, played with the token; uncancelled:
//              _endAnimation.
//   leaving:   the walk and the view stopped, nothing allowed, the player's
//              camera point takes the view target's rotation, the view back to it
//              with the player's borders, played with the token that runs (it is
//              not renewed); available, _endInteraction, OnExit.
//   interrupt: cancel, available, the view back to its defaults (not stopped),
//              OnInterrupted.
//
// Content fields: those of InteractableEntity, then "_comeInteraction",
// "_changeCameraView", "_startInteraction", "_endAnimation", "_endInteraction".
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/change_camera_view.h"
#include "game/player/continuous/come_to_interaction.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/environment_interaction.h"

namespace game {

class ViewInteraction : public EnvironmentInteraction, public IWatch {
public:
  using Interfaces =
      engine::di::Interfaces<IInteractable, IWatch, IContinuous, IPermissive, IInterrupting, IReturnable>;

  void Construct(Player& player);

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  ContiniousPermissions& Permessions() override { return _permessions.Permissions(); }
  void Back() override;
  void Interrupt() override;

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_comeInteraction", _comeInteraction);
    v("_changeCameraView", _changeCameraView);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
    v("_endInteraction", _endInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDestroy() override;

private:
  engine::Task<> PlayAnimation();
  engine::Task<> EndInteraction();
  ChangeCameraView& View() const;

  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Ref<ComeToInteraction> _comeInteraction;
  engine::Ref<ChangeCameraView> _changeCameraView;
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
  std::vector<engine::InterfaceRef<IEvent>> _endAnimation;
  std::vector<engine::InterfaceRef<IEvent>> _endInteraction;
  CancellationSource _token;
  // Made with the component: the interaction control reads it before Construct.
  ContiniousPermissions::Data _permessions{nullptr, nullptr, nullptr, true, true, false, false, false, false};
  Player* _player = nullptr;
};

}  // namespace game
