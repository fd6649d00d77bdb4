/*
 * Translates clicks on the menu's widgets into events that the page objects subscribe to, so the
 * views hold no navigation logic. Each OnEnable fills the view's subscription list only when it is
 * empty, which keeps a repeated enable from raising an event twice per click. A few buttons skip
 * the events and call the SDK manager or open a link directly.
 */
#include "game/ui/menu/menu_views.h"

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

// ---------------------------------------------------------------- main

void MainPageView::Awake() {
  if (_version) _version->SetText(kVersionPrefix + engine::Application::Version() + kVersionSuffix);
  if (_versionButton) _versionButton->onClick.AddListener([this] { OnOyraCheckApk(); });
  // These two buttons start hidden, though OnEnable still hooks up their clicks.
  if (_otherGamesButton) _otherGamesButton->gameObject().SetActive(false);
  if (_rateUsButton) _rateUsButton->gameObject().SetActive(false);
}

void MainPageView::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  // Builds one click handler per link. The handler keeps only the character pointer and makes the
  // string at the click, so the text passed in must stay alive as long as the subscription.
  auto social = [this](const char* link) { return [this, link] { OnSotialClicked.Raise(std::string(link)); }; };
  SubscribeClick(_subscriptions, _playButton, [this] { OnPlayClicked.Raise(); });
  SubscribeClick(_subscriptions, _continueButton, [this] { OnContinueClicked.Raise(); });
  SubscribeClick(_subscriptions, _settingsButton, [this] { OnSettingsClicked.Raise(); });
  SubscribeClick(_subscriptions, _achievementsButton, [this] { OnAchievementsClicked.Raise(); });
  SubscribeClick(_subscriptions, _rateUsButton, [this] { OnRateClicked.Raise(); });
  SubscribeClick(_subscriptions, _otherGamesButton, [this] { OnOtherGamesClicked.Raise(); });
  SubscribeClick(_subscriptions, _tikTokButton, social(MenuLinks::kTikTok));
  SubscribeClick(_subscriptions, _discordButton, social(MenuLinks::kDiscord));
  SubscribeClick(_subscriptions, _instagramButton, social(MenuLinks::kInstagram));
  SubscribeClick(_subscriptions, _facebookButton, social(MenuLinks::kFacebook));
  SubscribeClick(_subscriptions, _vkontakteButton, social(MenuLinks::kVkontakte));
  SubscribeClick(_subscriptions, _youtubeButton, social(MenuLinks::kYoutube));
  SubscribeClick(_subscriptions, _gpButton, [this] { OnGpButtonClick(); });
  SubscribeClick(_subscriptions, _exitGameButton, [this] { OnExitButtonClick(); });
}

void MainPageView::SetActiveContinue(bool active) {
  if (_continueButton) _continueButton->gameObject().SetActive(active);
}

void MainPageView::OnOyraCheckApk() { VekSDKManager::Instance().updateApk(); }

// Opens a store link; nothing here closes the application.
void MainPageView::OnExitButtonClick() { OurGameLinks::FollowLink(MenuLinks::kRegionalStore); }

// ---------------------------------------------------------------- settings

void SettingsPageView::SetMainTab() {
  if (_mainTab) _mainTab->SetIsOn(true);
}

void SettingsPageView::SetOtherGamesTab() {
  // MainPage calls this only after its move to the settings was accepted.
  if (_otherGamesTab) _otherGamesTab->SetIsOn(true);
}

void SettingsPageView::OnEnable() {
  if (_subscriptions.Count() == 0) SubscribeClick(_subscriptions, _backButton, [this] { OnBackClicked.Raise(); });
}

// ---------------------------------------------------------------- play

void PlayPageView::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  SubscribeClick(_subscriptions, _playButton, [this] { OnPlayClicked.Raise(); });
  SubscribeClick(_subscriptions, _backButton, [this] { OnBackClicked.Raise(); });
}

// ---------------------------------------------------------------- achievements

void AchievementsPageView::Share() { VekSDKManager::Instance().callSpecialFinc(kStoreShare, std::nullopt); }

// Waits for the camera's picture, then offers it to listeners by reference. AchievementsPage moves
// it out and so becomes its owner; if no listener takes it, the texture is freed when this
// coroutine ends.
engine::Task<> AchievementsPageView::RenderScreenShot() {
  // The camera is required here, whereas the optional widgets of these views are simply skipped
  // when unset.
  if (!_shareCamera) throw std::runtime_error("AchievementsPageView: no share camera");
  std::unique_ptr<engine::Texture2D> texture = co_await _shareCamera->TakeScreenShot();
  OnShareClicked.Raise(texture);
}

void AchievementsPageView::SetRecords() {
  if (_recordsView) _recordsView->SetRecords();
}

void AchievementsPageView::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  SubscribeClick(_subscriptions, _backButton, [this] { OnBackClicked.Raise(); });
  // The click goes to the SDK call in Share and doesn't itself start RenderScreenShot.
  SubscribeClick(_subscriptions, _shareButton, [this] { Share(); });
}

// ---------------------------------------------------------------- rate

void RatePageView::DropRate() {
  // RatePage calls this from its constructor, so each visit begins without a selection.
  if (_selectStars) _selectStars->DropSelect();
}

void RatePageView::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  SubscribeClick(_subscriptions, _backButton, [this] { OnBackClicked.Raise(); });
  // The star widget reports a number rather than a click, so it is subscribed to directly, without
  // SubscribeClick.
  if (_selectStars) _subscriptions.Add(Subscribe(_selectStars->OnSelect, [this](int rate) { InvokeRate(rate); }));
}

// ---------------------------------------------------------------- authors, other games

void AutorsPageView::OnEnable() {
  if (_subscriptions.Count() == 0) SubscribeClick(_subscriptions, _backButton, [this] { OnBackClicked.Raise(); });
}

void OurGameLinks::FollowLink(const std::string& link) { engine::Application::OpenURL(link); }

void OurGameLinks::OnEnable() {
  if (_subscriptions.Count() > 0) return;
  // The address is copied into the handler, so the handler doesn't depend on the entry in _games;
  // FollowLink is static and needs no captured object.
  for (const Link& game : _games) SubscribeClick(_subscriptions, game.Button, [url = game.Url] { FollowLink(url); });
}

}  // namespace game
