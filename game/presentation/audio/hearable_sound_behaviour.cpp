/*
 * Counts each call before testing for ears, so the count also grows in scenes without any.
 */
#include "game/presentation/audio/hearable_sound_behaviour.h"

#include "engine/scene/transform.h"

namespace game {

bool HearableSoundBehaviour::TryInvoke() {
  ++_invokeCount;
  if (_antagonistEars) _antagonistEars->HearSound(_soundRadius, _soundPriority, transform().Position());
  return true;
}

}  // namespace game
