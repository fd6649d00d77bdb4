#pragma once
// GameOverSwitcher: the game-over views of a game scene, by type, and the
// clicks of their buttons (to the menu, restart, an extra life).
// Stand-in until the in-game pages are built: views are plain objects with
// buttons; no transitions.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/utils/subscriptions.h"

namespace game {

enum class GameOverType { Default = 0, AddLife = 1 };
ENGINE_ENUM(GameOverType, Default, AddLife)

class GameOverSwitcher : public engine::Component {
public:
  using GameOverType = game::GameOverType;

  // One view: its object and its buttons (a view may lack any of them).
  struct View {
    GameOverType _type = GameOverType::Default;
    engine::Ref<engine::GameObject> _view;
    engine::Ref<engine::ui::Button> _menu;
    engine::Ref<engine::ui::Button> _restart;
    engine::Ref<engine::ui::Button> _addLife;

    template <class V>
    void Fields(V& v) {
      v("_type", _type);
      v("_view", _view);
      v("_menu", _menu);
      v("_restart", _restart);
      v("_addLife", _addLife);
    }
  };

  // Deactivates every view.
  void Disable();
  // Stores the type and activates exactly the views of that type.
  void SetActive(GameOverType type);
  GameOverType Type() const { return _type; }

  engine::Event<> OnMenuClick;
  engine::Event<> OnRestartClick;
  engine::Event<> OnAddLifeClick;

  template <class V>
  void Fields(V& v) {
    v("_views", _views);
  }

protected:
  void Awake() override;
  void OnDestroy() override { _buttons.UnsubscribeAll(); }

private:
  void Relay(const engine::Ref<engine::ui::Button>& button, engine::Event<>& event);

  std::vector<View> _views;
  GameOverType _type = GameOverType::Default;
  Subscriptions _buttons;
};

}  // namespace game
