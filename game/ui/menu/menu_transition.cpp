/*
 * Turns the start and end events of the given animations into one flag that decides whether a page
 * move goes through.
 */
#include "game/ui/menu/menu_transition.h"

namespace game {

MenuTransition::MenuTransition(std::vector<BaseAnimation*> transitionAnimations)
    : _transitionAnimations(std::move(transitionAnimations)) {
  for (BaseAnimation* animation : _transitionAnimations) {
    if (!animation) continue;
    _subscriptions.Add(Subscribe(animation->OnStart, [this] { BlockTransition(); }))
        .Add(Subscribe(animation->OnEnd, [this] { UnblockTranstion(); }));
  }
}

bool MenuTransition::TryTransitTo(IStateSwitcher<PageType>& switcher, PageType page) {
  // A refusal leaves the switcher untouched; true means only that it was asked to move.
  if (_transitionStart) return false;
  switcher.MoveToState(page);
  return true;
}

}  // namespace game
