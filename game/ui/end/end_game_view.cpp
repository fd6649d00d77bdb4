/*
 * Runs the end-of-game screen: formats times, fills the records and reacts to its buttons.
 * Construct stores the services and OnEnable connects the buttons, in whichever order the two
 * come. Open and Close fade the same canvas, and _isOpened gates both. The share path fills the
 * records first, then captures the picture, hands it to ShareManager and logs the outcome.
 */
#include "game/ui/end/end_game_view.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/localization/localized_string.h"
#include "engine/platform/application.h"
#include "game/presentation/faders/render_extensions.h"
#include "game/publisher/analytics_manager.h"

namespace game {

std::string FormatPlayTime(float seconds) {
  // Whole milliseconds first, as a time span keeps them; the parts are truncated.
  const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
  // 3725.9 s is 3725900 ms: 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds, so "1h 2m 5s".
  // 59.9996 s rounds up to 60000 ms and reads "0h 1m 0s".
  const long long hours = ms / 3600000;
  const long long minutes = ms / 60000 % 60;
  const long long secs = ms / 1000 % 60;
  return engine::Format("{0}h {1}m {2}s", hours, minutes, secs);
}

void RecordsView::SetRecords() {
  for (auto& [difficulty, field] : _recordsFields) {
    if (!field) continue;
    const std::optional<GameTime> record = _records ? _records->TryGetValue(difficulty) : std::nullopt;
    field->SetText(record ? FormatPlayTime(record->CleanTime) : "-");
  }
  // Without the number field or the serializer, the text stays as it was.
  if (_collectablesNumber && _collectableSerializer)
    _collectablesNumber->SetText(
        engine::Format("{0}/{1}", _collectableSerializer->CollectedCount, _collectableSerializer->MaxCount()));
}

void EndGameView::Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer,
                            SoundsData& soundsData, ExitScene& exitScene, RateUs& rateUs,
                            OtherGameSettings& otherGameSettings) {
  _soundsPlayer = &soundsPlayer.Get();
  _soundsData = &soundsData;
  _exitScene = &exitScene;
  _rateUs = &rateUs;
  _otherGameSettings = &otherGameSettings;
  if (IsActiveAndEnabled()) {
    // OnEnable returns early while any subscription exists, so the old ones go first.
    _subscriptions.UnsubscribeAll();
    OnEnable();
  }
}

void EndGameView::OnEnable() {
  // Enabled before Construct, the view connects nothing here and Construct calls this again. The
  // count check keeps a button from being connected twice.
  if (!_rateUs || _subscriptions.Count() > 0) return;
  auto connect = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (button) _subscriptions.Add(std::make_shared<SerializedEventSubscription>(button->onClick, std::move(action)));
  };
  connect(_rate, [this] { _rateUs->SetRate(5, kRateSource); });
  connect(_shareButton, [this] { OnShareCliced(); });
  connect(_menu, [this] { EndGame(); });
  connect(_storeButton, [this] { FollowToStore(); });
}

engine::Task<> EndGameView::Open(float playTime) {
  if (_isOpened) co_return;
  // Set before the fade is awaited, so a second call during the fade returns at once. Nothing
  // clears it, not even Close.
  _isOpened = true;
  _soundsPlayer->PlayWithFade(_soundsData->EndGameMusic(), _soundsData->SmoothDuration(), true);
  if (_time) SetText(*_time, playTime);
  co_await RenderExtensions::ActivateCanvasAwaitable(*_fader, 1, true, {});
}

engine::Task<> EndGameView::Close() {
  if (!_isOpened) co_return;
  co_await RenderExtensions::ActivateCanvasAwaitable(*_fader, 0, false, {});
}

void EndGameView::EndGame() {
  // Disabled before the exit starts, so a second click cannot begin the ending again.
  if (_rate) _rate->SetInteractable(false);
  if (_menu) _menu->SetInteractable(false);
  // Neither task is awaited: the music fades out while the game completes.
  _soundsPlayer->SmoothMusic(0, _soundsData->SmoothDuration()).Forget();
  _exitScene->CompleteGame().Forget();
}

void EndGameView::OnShareCliced() {
  // The records must be filled before Share, whose capture waits for the end of the frame.
  if (_recordsView) _recordsView->SetRecords();
  Share().Forget();
}

engine::Task<> EndGameView::Share() {
  std::string text = engine::localization::LocalizedString(_otherGameSettings->ShareAchievements()).ToString();
  std::unique_ptr<engine::Texture2D> texture = co_await _shareCamera->TakeScreenShot();
  const ShareResult result = co_await ShareManager::Share(std::move(text), std::move(texture));
  // The outcome's name becomes part of the parameter name. An image that could not be written is
  // logged too, as NotShared with an empty target.
  AnalyticsManager::Instance().LogParameter("share_achievements_end_game_" + std::string(engine::EnumName(result.result)),
                                            result.target);
}

void EndGameView::FollowToStore() { engine::Application::OpenURL(_otherGameSettings->StoreUrl()); }

}  // namespace game
