#pragma once
// Travel: choosing an available location on the travel map raises OnTravel,
// plays the travel cut-scene and moves to the location's scene without the
// end-of-scene steps. A choice is ignored while the cut-scene plays or the
// scene change is already under way.
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/core/end/exit_scene.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/ui/scene_icons.h"

namespace game {

class Travel : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<ExitScene&, ISelector<SceneIcon>&, SceneTransfer&, IAnimatable*>;
  Travel(ExitScene& exitScene, ISelector<SceneIcon>& selector, SceneTransfer& transfer, IAnimatable* cutscene);

  // True while the travel cut-scene plays.
  bool IsAnimating() const { return _isAnimating; }
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Travel"; }

  engine::Event<> OnTravel;

private:
  void OnSelect(SceneIcon& icon, SelectResult result);
  engine::Task<> LoadScene(SceneArgs location);

  ExitScene& _exitScene;
  ISelector<SceneIcon>& _selector;
  SceneTransfer& _transfer;
  IAnimatable* _cutscene;
  bool _isAnimating = false;
  engine::EventToken _selectToken;
};

}  // namespace game
