#pragma once
// LevelStarter: the entry of every game scene. When injected it saves a fresh
// snapshot of the run (unless the run is being continued) and sets the time
// scale to 1; when created it sets the frame rate and starts the scene's music;
// on its first frame it places the player and the antagonist at the current
// plot state's spawn points and starts that state. It forwards the
// application's pause and focus loss as OnApplicationPaused.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/antagonist/antagonist.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/composition/plot/plot_contracts.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"

namespace game {

class LevelStarter : public engine::Component {
public:
  void Construct(Player& player, Antagonist& antagonist, SceneTransfer& transfer,
                 engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundPlayer, SoundsData& soundsData,
                 GameProgress& gameProgress, GameState& gameState);

  IPlotInitializer* PlotInitializer() const { return _plotInitializer.Get(); }
  void SetPlotInitializer(IPlotInitializer* initializer) { _plotInitializer = initializer; }

  // True when the application went to the background or lost focus, false when it came back.
  engine::Event<bool> OnApplicationPaused;

  template <class V>
  void Fields(V& v) {
    v("_fps", _fps);
    v("PlotInitializer", _plotInitializer);
  }

protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override { OnApplicationPaused.Raise(paused); }
  void OnApplicationFocus(bool focused) override { OnApplicationPaused.Raise(!focused); }

private:
  int _fps = 60;
  engine::Ref<IPlotInitializer> _plotInitializer;
  Player* _player = nullptr;
  Antagonist* _antagonist = nullptr;
  SceneTransfer* _transfer = nullptr;
  SoundsPlayer* _soundPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
};

}  // namespace game
