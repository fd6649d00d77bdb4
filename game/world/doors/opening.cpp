/*
 * Moves a leaf between two fixed poses derived from the start pose that Made reads once, so
 * repeated opens do not add up.
 */
#include "game/world/doors/opening.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

TransformMovement& Opening::Made() {
  if (!_movement) {
    if (!_target) _target = &transform();
    _startPosition = _target->LocalPosition();
    _startRotation = _target->LocalRotation();
    _movement = std::make_unique<TransformMovement>(_target);
  }
  return *_movement;
}

engine::Task<> Opening::Open(float duration) {
  TransformMovement& movement = Made();
  ExtensionUtilities::Invoke(_openInteraction);
  // The product order applies the Euler offset in the start rotation's own frame; a start x of 2
  // with an offset of 1 opens at 3 each time.
  return movement.LocalMove(duration, _startPosition + _localPosition,
                              _startRotation * engine::math::Euler(_localRotation));
}

engine::Task<> Opening::Close(float duration) {
  TransformMovement& movement = Made();
  ExtensionUtilities::Invoke(_closeInteraction);
  return movement.LocalMove(duration, _startPosition, _startRotation);
}

}  // namespace game
