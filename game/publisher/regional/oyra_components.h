#pragma once
// The regional edition's small scene components. Each rewarded video goes to
// VekSDKManager::ShowReward with only its success action.
//  - OyraNewGameMenu (menu): shows the first-run tip once per data folder;
//    shows the ads panel when a new game is refused (OyraManager::AdsEvent),
//    whose button asks for a video that allows the next start.
//  - OyraMapAdsPanel (travel map): covers the map until its video was watched
//    once ("OyraUnlockMap" exists), then hides itself for good.
//  - OyraVersionBtn: "Ver." + the application's version + " 点击检查更新"; its
//    button asks the SDK for an update check.
//  - OyraUrlButton: its object's button opens `url`.
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class OyraNewGameMenu : public engine::Component {
public:
  void ShowAdsPanel();
  void ShowAds();
  void AdsCallBack();

  template <class V>
  void Fields(V& v) {
    v("tipPanel", tipPanel);
    v("startGameAdsPanel", startGameAdsPanel);
    v("adsButton", adsButton);
  }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::GameObject> tipPanel;
  engine::Ref<engine::GameObject> startGameAdsPanel;
  engine::Ref<engine::ui::Button> adsButton;
  engine::EventToken _adsEvent;
  bool _listening = false;
};

class OyraMapAdsPanel : public engine::Component {
public:
  void OyraAdsUnlockMap();
  void UnlockMap();

  template <class V>
  void Fields(V& v) {
    v("adsBtn", adsBtn);
  }

protected:
  void Awake() override;
  void Start() override;

private:
  engine::Ref<engine::ui::Button> adsBtn;
};

class OyraVersionBtn : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("btn", btn);
    v("text", text);
  }

protected:
  void Start() override;

private:
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Text> text;
};

class OyraUrlButton : public engine::Component {
public:
  void OpenUrl();

  template <class V>
  void Fields(V& v) {
    v("url", url);
  }

protected:
  void Awake() override;

private:
  std::optional<std::string> url;
  engine::Ref<engine::ui::Button> _button;
};

}  // namespace game
