/*
 * Holds the references a game scene must supply and declares one private step for each group of
 * services. A visitor fills the references through Fields, and InstallBindings then reads them.
 * Some are shared between steps, so replacing one affects several services at once. The container
 * is passed from step to step and is where the results end up.
 */
#pragma once
// The first installer of every game scene: the scene's plot, pause, phrase
// voice, travel, options, narrator, timers, play-time and haptics services.
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/base/ui/label_selector.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/composition/scenes/level_starter.h"
#include "game/presentation/audio/sound_behaviour.h"
#include "game/presentation/audio/vibration_data.h"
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
    v("_phraseSound", _phraseSound);
    v("_graphics", _graphics);
    v("_vibrationDatas", _vibrationDatas);
    v("_popUp", _popUp);
    v("_selectStars", _selectStars);
    v("_rateLater", _rateLater);
    v("_rateNever", _rateNever);
  }

private:
  void BindFactory(engine::di::Container& container);
  void BindInitializer(engine::di::Container& container);
  void BindItemsServices(engine::di::Container& container);
  void BindTransportables(engine::di::Container& container);
  void BindPause(engine::di::Container& container);
  void BindSounds(engine::di::Container& container);
  void BindTravel(engine::di::Container& container);
  void BindPopUp(engine::di::Container& container);
  void BindRate(engine::di::Container& container);
  void BindGameOptions(engine::di::Container& container);
  void BindStateExtensions(engine::di::Container& container);
  void BindTimersUpdate(engine::di::Container& container);
  void BindUtils(engine::di::Container& container);

  // Must be filled: it supplies the plot initializer and is also an argument of
  // GameplayTimersUpdate.
  engine::Ref<LevelStarter> _starter;
  // Shared by Pause and ChangeSnapshot.
  engine::Ref<UIPageChanger> _pageChanger;
  engine::Ref<CutScenePlayer> _travelAnimation;
  // Mandatory; it is bound as the scene's ISoundPlayer.
  engine::Ref<SoundBehaviour> _phraseSound;
  // Passed on unchecked by name, so an empty field reaches MainGameOptions as null.
  engine::Ref<SelectGraphics> _graphics;
  engine::Ref<VibrationDatas> _vibrationDatas;
  // The pop-up view and the three rating widgets below are mandatory; an empty one throws
  // std::invalid_argument with the field's name.
  engine::Ref<PopUpPageView> _popUp;
  engine::Ref<SelectStars> _selectStars;
  engine::Ref<engine::ui::Button> _rateLater;
  engine::Ref<engine::ui::Button> _rateNever;
};

}  // namespace game
