#pragma once
// MenuTransition: the gate of page moves. While any of its transition
// animations has started and not ended, TryTransitTo refuses (one flag: any
// start sets it, any end clears it); otherwise it asks the switcher to move.
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/utils/subscriptions.h"
#include "game/presentation/animations/base_animation.h"
#include "game/ui/menu/page_view.h"

namespace game {

class MenuTransition : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<BaseAnimation*>>;
  explicit MenuTransition(std::vector<BaseAnimation*> transitionAnimations);

  bool TryTransitTo(IStateSwitcher<PageType>& switcher, PageType page);
  void BlockTransition() { _transitionStart = true; }
  void UnblockTranstion() { _transitionStart = false; }
  bool IsBlocked() const { return _transitionStart; }

  void Dispose() override { _subscriptions.UnsubscribeAll(); }

private:
  bool _transitionStart = false;
  std::vector<BaseAnimation*> _transitionAnimations;
  Subscriptions _subscriptions;
};

}  // namespace game
