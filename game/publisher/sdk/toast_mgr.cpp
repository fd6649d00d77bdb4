/*
 * Posts the toast to the main-thread dispatcher with its own copy of the text, and checks the
 * component again when the action runs, since it may be gone by then.
 */
#include "game/publisher/sdk/toast_mgr.h"

#include "engine/runtime/engine.h"

namespace game {

void ToastMgr::Show(const std::string& mess, const std::function<void(bool)>& /*callBack*/) {
  engine::MainThreadDispatcher::Post([self = engine::Ref<ToastMgr>(this), mess] {
    if (!self || !self->panel || !self->toastText) return;
    self->panel->SetActive(true);
    self->toastText->SetText(mess);
  });
}

}  // namespace game
