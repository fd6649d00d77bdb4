/*
 * Fills the registry it is given with the components, records and callable methods of the sound
 * code. A second template argument names the base a type is registered under. The clip behaviour
 * and the track mixer have no entry, since VibrationClip and VibrationTrack create them in code.
 */
#include "game/sounds/register_sounds_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/base_animation.h"
#include "game/sounds/phrase_notification.h"
#include "game/sounds/radio_call.h"
#include "game/sounds/sound_events.h"
#include "game/sounds/test_haptic.h"
#include "game/sounds/vibrations.h"
#include "game/sounds/zone_sounds.h"

namespace game {

void RegisterSoundsTypes(engine::TypeRegistry& types) {
  types.Component<RadioZone, BaseAnimation>();
  types.Component<PhraseNotification>();
  types.Component<AnimatablePhraseNotification, PhraseNotification>();
  types.Record<AddNotificationPhrase>();
  types.Record<StartNotification>();
  types.Record<StopNotification>();
  types.Component<VibrationBehaviour>();
  types.Record<PlayVibration>();
  types.Record<VibrationTrack, engine::TrackAsset>();
  types.Record<VibrationClip, engine::PlayableAsset>();
  types.Component<TestHaptic>();
  types.Method<TestHaptic>("SwitchTestView", &TestHaptic::SwitchTestView);
  // PlayVibroPreset has two overloads, so its bare address is ambiguous; the cast picks the one
  // that takes a string, which parses the preset's name and calls the enum overload.
  types.Method<TestHaptic>("PlayVibroPreset",
                           static_cast<void (TestHaptic::*)(const std::string&)>(&TestHaptic::PlayVibroPreset));
  types.Method<TestHaptic>("PlayVibroCustom", &TestHaptic::PlayVibroCustom);
  types.Method<TestHaptic>("ChangeAmp", &TestHaptic::ChangeAmp);
  types.Method<TestHaptic>("ChangeFreq", &TestHaptic::ChangeFreq);
  types.Method<TestHaptic>("ChangeDuration", &TestHaptic::ChangeDuration);
  types.Component<SoundBlocker>();
  types.Component<SoundFollow>();
  types.Record<PlaySound>();
  types.Record<PlayPhrase>();
  types.Record<PlayRandomSound>();
  types.Record<PlayRandomPhrase>();
}

}  // namespace game
