#pragma once
// The five page views of the menu, the authors' credits view and the other
// games' links. Each view raises its events from its buttons while enabled.
//
// MainPageView: the version label reads "V " + version + " 点击检查更新" and its
// button (when present) asks the SDK for an update check; the other-games and
// rate-us buttons are hidden in this edition. Social buttons raise
// OnSotialClicked with the studio's address on that service, the store button
// with this game's address; the exit button opens the regional store directly.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/end/share.h"
#include "game/ui/menu/page_view.h"
#include "game/ui/rate/select_stars.h"
#include "game/ui/widgets/text_helpers.h"

namespace game {

// The studio's and the stores' addresses the menu links to.
struct MenuLinks {
  static constexpr const char* kTikTok = "https://studio.example.com/tiktok";
  static constexpr const char* kDiscord = "https://studio.example.com/discord";
  static constexpr const char* kInstagram = "https://studio.example.com/instagram";
  static constexpr const char* kFacebook = "https://studio.example.com/facebook";
  static constexpr const char* kVkontakte = "https://studio.example.com/vkontakte";
  static constexpr const char* kYoutube = "https://studio.example.com/youtube";
  static constexpr const char* kAndroidStore = "https://store.example.com/android/grimfield";
  static constexpr const char* kRegionalStore = "https://store.example.com/regional/grimfield";
};

class MainPageView : public PageView {
public:
  static constexpr const char* kVersionPrefix = "V ";
  static constexpr const char* kVersionSuffix = " 点击检查更新";

  void SetActiveContinue(bool active);
  void OnOyraCheckApk();
  void OnGpButtonClick() { OnSotialClicked.Raise(MenuLinks::kAndroidStore); }
  void OnExitButtonClick();

  engine::Event<> OnPlayClicked, OnContinueClicked, OnSettingsClicked, OnAchievementsClicked, OnRateClicked,
      OnOtherGamesClicked;
  engine::Event<const std::string&> OnSotialClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_playButton", _playButton);
    v("_continueButton", _continueButton);
    v("_settingsButton", _settingsButton);
    v("_achievementsButton", _achievementsButton);
    v("_rateUsButton", _rateUsButton);
    v("_otherGamesButton", _otherGamesButton);
    v("_tikTokButton", _tikTokButton);
    v("_discordButton", _discordButton);
    v("_instagramButton", _instagramButton);
    v("_facebookButton", _facebookButton);
    v("_vkontakteButton", _vkontakteButton);
    v("_youtubeButton", _youtubeButton);
    v("_gpButton", _gpButton);
    v("_exitGameButton", _exitGameButton);
    v("_version", _version);
    v("_versionButton", _versionButton);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  using ButtonRef = engine::Ref<engine::ui::Button>;
  ButtonRef _playButton, _continueButton, _settingsButton, _achievementsButton, _rateUsButton, _otherGamesButton,
      _tikTokButton, _discordButton, _instagramButton, _facebookButton, _vkontakteButton, _youtubeButton, _gpButton,
      _exitGameButton;
  engine::Ref<engine::ui::Text> _version;
  ButtonRef _versionButton;
  Subscriptions _subscriptions;
};

class SettingsPageView : public PageView {
public:
  void SetMainTab();
  void SetOtherGamesTab();

  engine::Event<> OnBackClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_backButton", _backButton);
    v("_mainTab", _mainTab);
    v("_otherGamesTab", _otherGamesTab);
  }

protected:
  void OnOpen() override { SetMainTab(); }
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _backButton;
  engine::Ref<engine::ui::Toggle> _mainTab, _otherGamesTab;
  Subscriptions _subscriptions;
};

class PlayPageView : public PageView {
public:
  engine::Event<> OnPlayClicked, OnBackClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_playButton", _playButton);
    v("_backButton", _backButton);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _playButton, _backButton;
  Subscriptions _subscriptions;
};

class AchievementsPageView : public PageView {
public:
  static constexpr const char* kStoreShare = "StoreShare";

  AchievementsPageView() {
    OnShareClicked.Subscribe([](std::unique_ptr<engine::Texture2D>&) {});
  }

  // The share button: the SDK's own share.
  void Share();
  // A screenshot of the share camera, handed to OnShareClicked.
  engine::Task<> RenderScreenShot();
  void SetRecords();

  engine::Event<> OnBackClicked;
  // A handler may take the texture.
  engine::Event<std::unique_ptr<engine::Texture2D>&> OnShareClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_backButton", _backButton);
    v("_shareButton", _shareButton);
    v("_shareCamera", _shareCamera);
    v("_recordsView", _recordsView);
    v("_copyText", _copyText);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _backButton, _shareButton;
  engine::Ref<ScreenShotCamera> _shareCamera;
  engine::Ref<RecordsView> _recordsView;
  engine::Ref<CopyText> _copyText;
  Subscriptions _subscriptions;
};

class RatePageView : public PageView {
public:
  void DropRate();
  void InvokeRate(int rate) { OnRate.Raise(rate); }

  engine::Event<int> OnRate;
  engine::Event<> OnBackClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_selectStars", _selectStars);
    v("_backButton", _backButton);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<SelectStars> _selectStars;
  engine::Ref<engine::ui::Button> _backButton;
  Subscriptions _subscriptions;
};

// The authors' credits: a view the content may show; nothing leads to it.
class AutorsPageView : public PageView {
public:
  engine::Event<> OnBackClicked;

  template <class V>
  void Fields(V& v) {
    PageView::Fields(v);
    v("_backButton", _backButton);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _backButton;
  Subscriptions _subscriptions;
};

// The studio's other games: each button opens its game's store page.
class OurGameLinks : public engine::Component {
public:
  struct Link {
    engine::Ref<engine::ui::Button> Button;
    std::string Url;

    template <class V>
    void Fields(V& v) {
      v("Button", Button);
      v("Url", Url);
    }
  };

  static void FollowLink(const std::string& link);

  template <class V>
  void Fields(V& v) {
    v("_games", _games);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  std::vector<Link> _games;
  Subscriptions _subscriptions;
};

}  // namespace game
