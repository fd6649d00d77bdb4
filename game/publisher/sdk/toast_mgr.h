#pragma once
// ToastMgr: the toast of the SDK bridge. Show queues, on the main-thread
// dispatcher, an action that activates the panel and sets the text; nothing
// hides it again (the panel's own setup decides how long it stays). Without
// its panel or text nothing is shown.
#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/publisher/sdk/singleton_component.h"

namespace game {

class ToastMgr : public SingletonComponent<ToastMgr> {
public:
  // `callBack` is ignored.
  void Show(const std::string& mess, const std::function<void(bool)>& callBack);

  std::function<void(bool)> callBackSponsor;  // never used

  template <class V>
  void Fields(V& v) {
    v("toastText", toastText);
    v("panel", panel);
  }

private:
  engine::Ref<engine::ui::Text> toastText;
  engine::Ref<engine::GameObject> panel;
};

}  // namespace game
