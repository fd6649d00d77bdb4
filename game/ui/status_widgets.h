#pragma once
// The small status widgets of the game page.
//
//   LifesUI: the lives row, one icon per possible life. ShowLifes(lives, maximum)
//   shows `maximum` icons, the first `lives` of them normal and the rest
//   disabled, fades the row in, keeps it `_closingTime` milliseconds of scaled
//   time and fades it out; a newer ShowLifes or Stop cuts the sequence short.
//   Lives above the maximum are an error and show nothing. Missing icons are made
//   from `_lifeTemplate` under `_parent`, with a warning.
//   LifesVisualizer: shows the row when the abduction's animation ends (unless a
//   modal interaction with a back operation runs) and when the game page comes
//   back while the player is not abducted; hides it when a modal interaction starts.
//   CollectableUI: the collectables counter, "found/total"; each find shows it for
//   `_visibleTime` seconds (scaled) and a newer find restarts that wait.
//   CollectableVisualize: passes each find of the scene's collectables to the counter.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "game/base/contracts/catch_events.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/continuous_control.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/button_switchers.h"
#include "game/ui/hud_switchers.h"
#include "game/world/scene_collectables.h"

namespace game {

class LifesUI : public engine::Component {
public:
  engine::Task<> ShowLifes(int lifes, int maxLifes);
  engine::Task<> ShowLifes(int lifes);
  void Stop();
  // Icons for `maxLifes`; exactly the first `maxLifes` are active.
  void SetActive(int maxLifes);
  // Icons for `lifes`; the first `lifes` normal, the others disabled.
  void SwithIcons(int lifes);
  // Makes icons (with a warning) until there are `count`.
  void ValidateLifesCount(int count);
  void CreateLife();

  const std::vector<engine::Ref<SwitchSprite>>& Icons() const { return _lifes; }

  template <class V>
  void Fields(V& v) {
    v("_openAnimation", _openAnimation);
    v("_lifes", _lifes);
    v("_lifeTemplate", _lifeTemplate);
    v("_parent", _parent);
    v("_closingTime", _closingTime);
  }

protected:
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Ref<CanvasFader> _openAnimation;
  std::vector<engine::Ref<SwitchSprite>> _lifes;
  engine::TemplateRef<SwitchSprite> _lifeTemplate;
  engine::Ref<engine::Transform> _parent;
  int _closingTime = 0;
  CancellationSource _token;
};

class LifesVisualizer : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameState&, LifesUI&, IPlayerAbduction&, SwitchReturnButton&, ContinuousControl&,
                                  UIPageChanger&>;
  LifesVisualizer(GameState& gameState, LifesUI& lifesUI, IPlayerAbduction& abduction,
                  SwitchReturnButton& switchReturnButton, ContinuousControl& continuousControl,
                  UIPageChanger& pageChanger);
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

  void ShowLifes();
  void CutsceneStarted(IPermissive& interaction);
  void PageOpened(GamePageType page);

private:
  GameState& _gameState;
  LifesUI& _lifesUI;
  SwitchReturnButton& _switchReturnButton;  // kept for the row's variants; unused
  ContinuousControl& _continuousControl;
  Subscriptions _subscriptions;
};

class CollectableUI : public engine::Component {
public:
  void VisualizeCollecatables(int number, int total);
  engine::Task<> Animation();
  const std::string& Number() const;

  template <class V>
  void Fields(V& v) {
    v("_canvas", _canvas);
    v("_number", _number);
    v("_visibleTime", _visibleTime);
  }

protected:
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Ref<CanvasFader> _canvas;
  engine::Ref<engine::ui::Text> _number;
  float _visibleTime = 0;
  CancellationSource _token;
};

class CollectableVisualize : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<SceneCollectables&, CollectableUI&>;
  CollectableVisualize(SceneCollectables& sceneCollectables, CollectableUI& collectableUI);
  void Dispose() override { _subscriptions.UnsubscribeAll(); }
  void VisualizeCollect();

private:
  SceneCollectables& _sceneCollectables;
  CollectableUI& _collectableUI;
  Subscriptions _subscriptions;
};

}  // namespace game
