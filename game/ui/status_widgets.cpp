/*
 * Drives two timed HUD rows, the lives and the collectables counter, along with the listeners that
 * trigger them. A game event reaches a visualizer, which reads the current numbers and starts the
 * widget's fade in, wait and fade out without awaiting it. Each widget keeps one cancellation
 * source, renewed per showing, so a newer showing can interrupt the older one.
 */
#include "game/ui/status_widgets.h"

#include "engine/async/awaitables.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

engine::Task<> LifesUI::ShowLifes(int lifes, int maxLifes) {
  if (maxLifes < lifes) {
    engine::Log::Error("Max lifes must be higher than lifes");
    co_return;
  }
  // With five icons, 2 lives and a maximum of 3, icons 0 to 2 are active and 3 and 4 hidden;
  // SwithIcons then draws 0 and 1 normal and 2 disabled.
  SetActive(maxLifes);
  co_await ShowLifes(lifes);
}

engine::Task<> LifesUI::ShowLifes(int lifes) {
  SwithIcons(lifes);
  // Refreshing the source ends an earlier showing, whose delayed fade out would otherwise hide
  // this one too soon.
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  CanvasFader& fader = *_openAnimation;
  co_await RenderExtensions::ActivateCanvasAwaitable(fader, 1, true, token);
  co_await engine::Delay(_closingTime, token);
  // The task completes when the fade out begins, not when the row is gone. The fade keeps the
  // token, so a newer showing or Stop can still cut it.
  RenderExtensions::ActivateCanvasAwaitable(fader, 0, false, token).Forget();
}

void LifesUI::Stop() {
  // Cancelled first, so that a running fade in does not compete with the fade out below.
  AsyncExtensions::TryCancel(_token);
  RenderExtensions::ActivateCanvas(*_openAnimation, 0, false);
}

// Surplus icons are deactivated, not removed, and serve again when the maximum rises.
void LifesUI::SetActive(int maxLifes) {
  ValidateLifesCount(maxLifes);
  for (int i = 0; i < static_cast<int>(_lifes.size()); ++i)
    if (SwitchSprite* icon = _lifes[i].Get()) icon->gameObject().SetActive(i < maxLifes);
}

void LifesUI::SwithIcons(int lifes) {
  ValidateLifesCount(lifes);
  for (int i = 0; i < static_cast<int>(_lifes.size()); ++i)
    if (SwitchSprite* icon = _lifes[i].Get()) icon->SetActive(i < lifes);
}

void LifesUI::ValidateLifesCount(int count) {
  // The size is cast to int to keep the comparison signed: a negative count returns here instead
  // of turning into a huge unsigned number. With 3 icons and a count of 5, two are made.
  if (static_cast<int>(_lifes.size()) >= count) return;
  engine::Log::Warning("Недостаточно иконок для отображения текущих жизней, недостающие иконки добавлены");
  while (static_cast<int>(_lifes.size()) < count) CreateLife();
}

void LifesUI::CreateLife() { _lifes.emplace_back(&engine::Instantiate(_lifeTemplate, _parent.Get())); }

LifesVisualizer::LifesVisualizer(GameState& gameState, LifesUI& lifesUI, IPlayerAbduction& abduction,
                                 SwitchReturnButton& switchReturnButton, ContinuousControl& continuousControl,
                                 UIPageChanger& pageChanger)
    : _gameState(gameState),
      _lifesUI(lifesUI),
      _switchReturnButton(switchReturnButton),
      _continuousControl(continuousControl) {
  _subscriptions.Add(Subscribe(abduction.OnAbductAnimationEnd(), [this] { ShowLifes(); }))
      .Add(Subscribe(continuousControl.OnContiniousStart, [this](IPermissive& i) { CutsceneStarted(i); }))
      .Add(Subscribe(pageChanger.OnStateChanged, [this](GamePageType page) { PageOpened(page); }));
}

void LifesVisualizer::ShowLifes() {
  if (_continuousControl.ContinuousReturnable()) return;
  engine::Log::Info("ShowLifes");
  _lifesUI.ShowLifes(_gameState.Lifes(), _gameState.MaxLifes()).Forget();
}

void LifesVisualizer::CutsceneStarted(IPermissive&) { _lifesUI.Stop(); }

// While the player is abducted the row stays away; the end of the abduction animation shows it
// instead.
void LifesVisualizer::PageOpened(GamePageType page) {
  if (page == GamePageType::Game && !_gameState.IsAbducted()) ShowLifes();
}

void CollectableUI::VisualizeCollecatables(int number, int total) {
  if (engine::ui::Text* text = _number.Get()) text->SetText(engine::Format("{0}/{1}", number, total));
  Animation().Forget();
}

// Needs _number to be assigned. The reference points into the text component, so copy it if it
// must outlast that.
const std::string& CollectableUI::Number() const { return _number->GetText(); }

engine::Task<> CollectableUI::Animation() {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  CanvasFader& fader = *_canvas;
  // Both fades get an empty token, so a newer find can interrupt the wait but not a fade.
  co_await RenderExtensions::ActivateCanvasAwaitable(fader, 1, true, engine::CancellationToken());
  // _visibleTime is in seconds and the delay in milliseconds: 1.5 becomes 1500, and any fraction
  // of a millisecond is dropped.
  co_await engine::Delay(static_cast<int>(_visibleTime * 1000), token);
  co_await RenderExtensions::ActivateCanvasAwaitable(fader, 0, false, engine::CancellationToken());
}

CollectableVisualize::CollectableVisualize(SceneCollectables& sceneCollectables, CollectableUI& collectableUI)
    : _sceneCollectables(sceneCollectables), _collectableUI(collectableUI) {
  _subscriptions.Add(Subscribe(sceneCollectables.OnCollect, [this] { VisualizeCollect(); }));
}

void CollectableVisualize::VisualizeCollect() {
  _collectableUI.VisualizeCollecatables(_sceneCollectables.CollectedCount(), _sceneCollectables.MaxCount());
}

}  // namespace game
