#pragma once
// StartGame: the menu's two ways into a run.
//
// Start passes the regional gate first (OyraManager: free starts on Low, else
// a watched video; a refused start raises AdsEvent and ends here). Then, only
// the first time in this menu: the progress is cleared, OnStart raised, the
// menu music faded out, the cross-scene cue played, and the scenes asset's
// start scene loaded behind the start animation and an interstitial.
//
// Continue (no gate), only the first time and while the saved run can be
// continued: the progress is loaded and, when it still can be continued,
// OnContinue is raised and the stored scene loaded behind the continue
// animation. A load that fails leaves the menu as it was (a warning,
// OnContinueFailed, nothing started).
#include <memory>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/publisher/advertisement.h"

namespace game {

class StartGame {
public:
  // The load animation of both ways out: the menu's animation, then an interstitial.
  class AnimationWithAds : public IAnimatable {
  public:
    AnimationWithAds(IAnimatable* startAnimation, Advertisement& advertisement)
        : _startAnimation(startAnimation), _advertisement(advertisement) {}
    engine::Task<> Play() override;

  private:
    IAnimatable* _startAnimation;
    Advertisement& _advertisement;
  };

  using Inject = engine::di::Ctor<SceneTransfer&, ScenesData&, SoundsData&,
                                  engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject>, Advertisement&,
                                  GameProgress&, GameState&, IAnimatable*, IAnimatable*>;
  StartGame(SceneTransfer& sceneTransfer, ScenesData& scenesData, SoundsData& soundsData, SoundsPlayer& soundPlayer,
            Advertisement& advertisement, GameProgress& gameProgress, GameState& gameState,
            IAnimatable* startAnimation, IAnimatable* continueAnimation);

  void Start();
  void Continue();
  bool IsStarted() const { return _isStarted; }

  // After the run was cleared, before the scene load.
  engine::Event<> OnStart;
  // After the run was loaded, before the scene load.
  engine::Event<> OnContinue;
  // A continue whose load left nothing to continue.
  engine::Event<> OnContinueFailed;

private:
  void LeaveMenu(const std::string& scenePath, IAnimatable* animation);

  SceneTransfer& _sceneTransfer;
  ScenesData& _scenesData;
  SoundsData& _soundsData;
  SoundsPlayer& _soundPlayer;
  Advertisement& _advertisement;
  GameProgress& _gameProgress;
  GameState& _gameState;
  IAnimatable* _startAnimation;
  IAnimatable* _continueAnimation;
  bool _isStarted = false;
  std::unique_ptr<AnimationWithAds> _loadAnimation;
};

}  // namespace game
