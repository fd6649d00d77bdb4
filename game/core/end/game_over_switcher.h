#pragma once
// The game-over views of a game scene and their buttons.
//
// GameOverView: one panel. While enabled, its menu and add-life buttons raise
// OnMenuClick and OnAddLifeClick; its restart button raises OnRestartClick, or,
// where the regional edition puts the restart behind a rewarded video
// (oyraAdsPanel set), shows that panel instead, whose button (oyraAdsButton)
// asks the SDK for the video; a rewarded video raises OnRestartClick, anything
// else changes nothing and the panel stays.
//
// GameOverSwitcher: the views by type. SetActive shows exactly the views of a
// type and remembers it; Disable hides every view. While enabled it relays the
// clicks of every view.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/utils/subscriptions.h"

namespace game {

enum class GameOverType { Default = 0, AddLife = 1 };
ENGINE_ENUM(GameOverType, Default, AddLife)

class GameOverView : public engine::Component {
public:
  void OyraShowAds();

  engine::Event<> OnRestartClick;
  engine::Event<> OnMenuClick;
  engine::Event<> OnAddLifeClick;

  template <class V>
  void Fields(V& v) {
    v("_addLife", _addLife);
    v("_restart", _restart);
    v("_menu", _menu);
    v("oyraAdsPanel", oyraAdsPanel);
    v("oyraAdsButton", oyraAdsButton);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }
  void Start() override;
  void OnDestroy() override { _adsButton.UnsubscribeAll(); }

private:
  void Restart();

  engine::Ref<engine::ui::Button> _addLife;
  engine::Ref<engine::ui::Button> _restart;
  engine::Ref<engine::ui::Button> _menu;
  Subscriptions _subscriptions;
  Subscriptions _adsButton;
  engine::Ref<engine::GameObject> oyraAdsPanel;
  engine::Ref<engine::ui::Button> oyraAdsButton;
};

class GameOverSwitcher : public engine::Component {
public:
  using GameOverType = game::GameOverType;

  void SetActive(GameOverType type);
  void Disable();
  GameOverType Type() const { return _type; }

  void InvokeRestart() { OnRestartClick.Raise(); }
  void InvokeMenu() { OnMenuClick.Raise(); }
  void InvokeLife() { OnAddLifeClick.Raise(); }

  engine::Event<> OnRestartClick;
  engine::Event<> OnMenuClick;
  engine::Event<> OnAddLifeClick;

  template <class V>
  void Fields(V& v) {
    v("_views", _views);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::OrderedMap<engine::Ref<GameOverView>, GameOverType> _views;
  GameOverType _type = GameOverType::Default;
  Subscriptions _subscriptions;
};

}  // namespace game
