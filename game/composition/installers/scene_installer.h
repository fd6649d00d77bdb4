#pragma once
// The first installer of every game scene: the scene's plot, pause, travel,
// options and play-time services.
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/base/ui/label_selector.h"
#include "game/base/ui/ui_page_changer.h"
#include "game/composition/scenes/level_starter.h"
#include "game/world/cut_scene_player.h"

namespace game {

class SceneInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  template <class V>
  void Fields(V& v) {
    v("_starter", _starter);
    v("_pageChanger", _pageChanger);
    v("_travelAnimation", _travelAnimation);
    v("_graphics", _graphics);
  }

private:
  void BindInitializer(engine::di::Container& container);
  void BindItemsServices(engine::di::Container& container);
  void BindPause(engine::di::Container& container);
  void BindTravel(engine::di::Container& container);
  void BindGameOptions(engine::di::Container& container);
  void BindTimersUpdate(engine::di::Container& container);
  void BindUtils(engine::di::Container& container);

  engine::Ref<LevelStarter> _starter;
  engine::Ref<UIPageChanger> _pageChanger;
  engine::Ref<CutScenePlayer> _travelAnimation;
  engine::Ref<SelectGraphics> _graphics;
};

}  // namespace game
