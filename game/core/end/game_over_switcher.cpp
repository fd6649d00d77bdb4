/*
 * Turns button clicks into events in two stages: a view raises its own events, and the switcher
 * raises the matching ones for whoever listens to it. Both subscribe on enable and drop the
 * subscriptions on disable, so showing and hiding views also connects and disconnects their
 * buttons.
 */
#include "game/core/end/game_over_switcher.h"

#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

namespace {
using Handler = EventSubscription<engine::Event<>>;

void Connect(Subscriptions& subscriptions, const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
  if (button) subscriptions.Add(std::make_shared<SerializedEventSubscription>(button->onClick, std::move(action)));
}
}  // namespace

void GameOverView::OnEnable() {
  // A second enable without a disable would otherwise subscribe twice, and one click would raise
  // its event twice.
  if (_subscriptions.Count() > 0) return;
  Connect(_subscriptions, _addLife, [this] { OnAddLifeClick.Raise(); });
  Connect(_subscriptions, _menu, [this] { OnMenuClick.Raise(); });
  Connect(_subscriptions, _restart, [this] { Restart(); });
}

void GameOverView::Start() {
  // Kept in its own set, since _subscriptions is emptied at every disable while this one lasts
  // until the view is destroyed.
  if (oyraAdsButton && _adsButton.Count() == 0) Connect(_adsButton, oyraAdsButton, [this] { OyraShowAds(); });
}

void GameOverView::Restart() {
  if (oyraAdsPanel)
    oyraAdsPanel->SetActive(true);
  else
    OnRestartClick.Raise();
}

void GameOverView::OyraShowAds() {
  // The video may finish after the view is gone; the callback tests this reference before raising
  // the event.
  engine::Ref<GameOverView> self(this);
  VekSDKManager::Instance().ShowReward([self] {
    if (self) self->OnRestartClick.Raise();
  });
}

void GameOverSwitcher::SetActive(GameOverType type) {
  _type = type;
  for (auto& [view, viewType] : _views)
    if (view) view->gameObject().SetActive(viewType == type);
}

void GameOverSwitcher::Disable() {
  for (auto& [view, viewType] : _views)
    if (view) view->gameObject().SetActive(false);
}

void GameOverSwitcher::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  // This listens to the views' events, not to their buttons, so views that are hidden now are
  // covered too.
  for (auto& [view, viewType] : _views) {
    if (!view) continue;
    _subscriptions.Add(std::make_shared<Handler>(view->OnAddLifeClick, [this] { InvokeLife(); }))
        .Add(std::make_shared<Handler>(view->OnMenuClick, [this] { InvokeMenu(); }))
        .Add(std::make_shared<Handler>(view->OnRestartClick, [this] { InvokeRestart(); }));
  }
}

}  // namespace game
