#pragma once
// The menu's page views: scene components the page objects subscribe to.
//
// PageView: the base of every view. Open fades its canvas in (interactive),
// Close fades it out; TranslateTo plays the transition animation listed for the
// target view and awaits its end. A missing entry logs an error with the view's
// object name and changes nothing on screen. Views subscribe their buttons while
// enabled and drop them when disabled.
#include <functional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/utils/subscriptions.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

enum class PageType { Main = 0, Settings = 1, Play = 2, Achievements = 3, Rate = 4 };
ENGINE_ENUM(PageType, Main, Settings, Play, Achievements, Rate)

// Adds a click listener of `button` (when set) to `subscriptions`.
void SubscribeClick(Subscriptions& subscriptions, const engine::Ref<engine::ui::Button>& button,
                    std::function<void()> action);

class PageView : public engine::Component {
public:
  static constexpr const char* kMissingTransition = "Не заполнено поле Transition у объекта ";

  void Open();
  void Close();
  engine::Task<> TranslateTo(PageView& target);

  template <class V>
  void Fields(V& v) {
    v("_canvasAnimation", _canvasAnimation);
    v("_transitions", _transitions);
  }

protected:
  virtual void OnOpen() {}
  virtual void OnClose() {}

private:
  engine::Ref<CanvasFader> _canvasAnimation;
  engine::OrderedMap<engine::Ref<PageView>, engine::Ref<BaseAnimation>> _transitions;
};

}  // namespace game
