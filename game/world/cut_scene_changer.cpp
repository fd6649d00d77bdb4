/*
 * Swaps the animation that later plays, skips and interrupts act on, stopping the old one before
 * the new one is checked.
 */
#include "game/world/cut_scene_changer.h"

#include <stdexcept>

namespace game {

void CutSceneChanger::ChangeAnimation(BaseAnimation* newAnimation) {
  if (BaseAnimation* current = Animation.Get()) current->Stop();
  if (!newAnimation) throw std::invalid_argument("Animation cannot be null");
  Animation = newAnimation;
}

}  // namespace game
