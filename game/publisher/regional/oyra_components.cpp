/*
 * Connects scene buttons to rewarded videos, the update check and a web address. A video's answer
 * can come long after the click, so those callbacks go through WhileAlive instead of holding a
 * bare pointer. Saved progress is kept as the mere presence of a Prefs key; the stored text is
 * never read here. Scene references that are not set are skipped.
 */
#include "game/publisher/regional/oyra_components.h"

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/publisher/regional/oyra_manager.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

namespace {
// Calls `method` of the component behind `self` while it exists.
template <class C>
auto WhileAlive(C* component, void (C::*method)()) {
  // The Ref is resolved at each call, not at creation, so a callback that arrives after the
  // component was destroyed does nothing.
  return [self = engine::Ref<C>(component), method] {
    if (C* c = self.Get()) (c->*method)();
  };
}
}  // namespace

void OyraNewGameMenu::Awake() {
  if (!engine::Prefs::HasKey(OyraManager::kShowTipPanel)) {
    if (tipPanel) tipPanel->SetActive(true);
    // Written as soon as the tip has been shown, not when the player closes it, so it will not
    // appear on the next visit.
    engine::Prefs::SetString(OyraManager::kShowTipPanel, "");
  }
  if (adsButton) adsButton->onClick.AddListener(WhileAlive(this, &OyraNewGameMenu::ShowAds));
}

void OyraNewGameMenu::Start() {
  _adsEvent = OyraManager::AdsEvent().Subscribe(WhileAlive(this, &OyraNewGameMenu::ShowAdsPanel));
  _listening = true;
}

void OyraNewGameMenu::OnDestroy() {
  // The component can be destroyed before Start has run; _adsEvent then holds no subscription, and
  // the flag keeps it from being passed to Unsubscribe.
  if (_listening) OyraManager::AdsEvent().Unsubscribe(_adsEvent);
  _listening = false;
}

void OyraNewGameMenu::ShowAdsPanel() {
  if (startGameAdsPanel) startGameAdsPanel->SetActive(true);
}

void OyraNewGameMenu::ShowAds() { VekSDKManager::Instance().ShowReward(WhileAlive(this, &OyraNewGameMenu::AdsCallBack)); }

void OyraNewGameMenu::AdsCallBack() {
  // Permits one start: OyraManager::TryStartNewGame clears it again. The player still has to press
  // start, since this only closes the panel.
  OyraManager::SetCanPlay(true);
  if (startGameAdsPanel) startGameAdsPanel->SetActive(false);
}

void OyraMapAdsPanel::Awake() {
  if (adsBtn) adsBtn->onClick.AddListener(WhileAlive(this, &OyraMapAdsPanel::OyraAdsUnlockMap));
}

void OyraMapAdsPanel::Start() {
  if (engine::Prefs::HasKey(OyraManager::kUnlockMap)) gameObject().SetActive(false);
}

void OyraMapAdsPanel::OyraAdsUnlockMap() {
  VekSDKManager::Instance().ShowReward(WhileAlive(this, &OyraMapAdsPanel::UnlockMap));
}

void OyraMapAdsPanel::UnlockMap() {
  // The saved key is what Start looks for, so the panel hides itself on later visits without
  // another video.
  engine::Prefs::SetString(OyraManager::kUnlockMap, "");
  gameObject().SetActive(false);
}

void OyraVersionBtn::Start() {
  if (text) text->SetText("Ver." + engine::Application::Version() + " 点击检查更新");
  // This callback uses nothing of the component and finds the manager at the click, so it needs no
  // WhileAlive.
  if (btn) btn->onClick.AddListener([] { VekSDKManager::Instance().updateApk(); });
}

void OyraUrlButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button) _button->onClick.AddListener(WhileAlive(this, &OyraUrlButton::OpenUrl));
}

void OyraUrlButton::OpenUrl() {
  if (url) engine::Application::OpenURL(*url);
}

}  // namespace game
