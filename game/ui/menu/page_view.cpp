/*
 * Fades a page's canvas and looks up the animation that leads from this page to another; an unset
 * canvas skips the fade, but OnOpen and OnClose still run.
 */
#include "game/ui/menu/page_view.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void SubscribeClick(Subscriptions& subscriptions, const engine::Ref<engine::ui::Button>& button,
                    std::function<void()> action) {
  if (button) subscriptions.Add(std::make_shared<SerializedEventSubscription>(button->onClick, std::move(action)));
}

void PageView::Open() {
  if (_canvasAnimation) RenderExtensions::ActivateCanvas(*_canvasAnimation, 1, true);
  OnOpen();
}

void PageView::Close() {
  if (_canvasAnimation) RenderExtensions::ActivateCanvas(*_canvasAnimation, 0, false);
  OnClose();
}

engine::Task<> PageView::TranslateTo(PageView& target) {
  for (auto& [view, animation] : _transitions) {
    // Matches by object identity. An entry with no animation is passed over like a foreign target,
    // so it ends in the same error as a missing entry.
    if (view.Get() != &target || !animation) continue;
    co_await animation->Play();
    co_return;
  }
  engine::Log::Error("{0}{1}", kMissingTransition, gameObject().Name());
}

}  // namespace game
