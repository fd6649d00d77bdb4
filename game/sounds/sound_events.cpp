/*
 * Invokes the sound and phrase actions: choose a record where there is a list, resolve the
 * emitter, hand the record over.
 */
#include "game/sounds/sound_events.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

bool PlaySound::TryInvoke() {
  if (ISoundPlayer* player = _soundBehaviour.Get()) _sound.PlayOn(*player);
  return true;
}

bool PlayRandomSound::TryInvoke() {
  Sound sound;
  // Checked before the emitter, so an empty list answers false even without one.
  if (!ExtensionUtilities::TryGetRandom(_sounds, sound)) return false;
  if (ISoundPlayer* player = _soundBehaviour.Get()) sound.PlayOn(*player);
  return true;
}

bool PlayRandomPhrase::TryInvoke() {
  engine::Ref<PhraseData> phrase;
  if (!ExtensionUtilities::TryGetRandom(_phrases, phrase)) return false;
  if (PhraseBehaviour* emitter = _phraseBehaviour.Get()) emitter->TryPlay(phrase.Get());
  return true;
}

}  // namespace game
