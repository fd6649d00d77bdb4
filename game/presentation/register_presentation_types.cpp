/*
 * Fills an engine::TypeRegistry with the presentation subsystem's components, records, assets and
 * the methods callable by name. RegisterPresentationTypes is the entry point; it registers
 * BaseAnimation and then hands the same registry to one helper per family. Bases registered here
 * come before the types that name them, both across the helpers and inside them, so a new type
 * belongs below its base. The registry is the one thing the helpers share, and they keep no state
 * of their own.
 */
#include "game/presentation/register_presentation_types.h"

#include <string>

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/animation_hub.h"
#include "game/presentation/animations/animation_sound.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/animations/change_animator_state.h"
#include "game/presentation/animations/material_animation.h"
#include "game/presentation/animations/material_changer.h"
#include "game/presentation/animations/open_lore_object.h"
#include "game/presentation/animations/timeline_animation.h"
#include "game/presentation/animations/wait_cancel_animation.h"
#include "game/presentation/audio/ambient_sounds.h"
#include "game/presentation/audio/button_sounds.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/presentation/audio/sound_behaviour.h"
#include "game/presentation/audio/subtitle_track.h"
#include "game/presentation/audio/vibration_data.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/colorizable_canvas_fader.h"
#include "game/presentation/faders/hide_panel.h"
#include "game/presentation/faders/platform_identifier.h"
#include "game/presentation/faders/platform_switches.h"
#include "game/presentation/faders/switch_black_screen.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/presentation/faders/temporary_fader.h"
#include "game/presentation/graphics/graphics_switches.h"
#include "game/presentation/timeline/extension_object.h"
#include "game/presentation/timeline/fade_track.h"
#include "game/presentation/timeline/timeline_director.h"
#include "game/presentation/tweens/slide_animation.h"

namespace game {

namespace {

// The players of the animation contract and ChangeAnimatorState.
void RegisterAnimationPlayers(engine::TypeRegistry& types) {
  // These registrations name BaseAnimation as the base, so RegisterPresentationTypes has to
  // register it before calling this helper.
  types.Component<AnimationHub, BaseAnimation>();
  types.Component<WaitCancelAnimation, BaseAnimation>();
  types.Component<AnimatorExtension, BaseAnimation>();
  // Derives from AnimatorExtension rather than straight from BaseAnimation, so it stays below that
  // line; it is tied to BaseAnimation through two steps.
  types.Component<AnimationSound, AnimatorExtension>();
  types.Component<OpenLoreObject, BaseAnimation>();
  types.Component<TimelineAnimation, BaseAnimation>();
  // Registered without a base: it is not one of the BaseAnimation players, so the Skip and Stop
  // entries below do not name it.
  types.Component<ChangeAnimatorState>();
  // Scene events (buttons, signals) may skip and stop any player.
  types.Method<BaseAnimation>("Skip", &BaseAnimation::Skip);
  // Bound once on the base class instead of once per player. The string is the registered name and
  // is separate from the C++ identifier, so renaming the method in C++ leaves the name as it was.
  types.Method<BaseAnimation>("Stop", &BaseAnimation::Stop);
  types.Method<AnimatorExtension>("ChangeAnimationStateName", &AnimatorExtension::ChangeAnimationStateName);
  // Animation events on the animator's clips.
  types.Method<AnimationSound>("PlaySound", &AnimationSound::PlaySound);
  // The cast pins the member pointer to the signature that takes a const std::string&. Were
  // PlayOneShotClip overloaded, its bare address would be ambiguous in this template call.
  types.Method<AnimationSound>(
      "PlayOneShotClip", static_cast<void (AnimationSound::*)(const std::string&)>(&AnimationSound::PlayOneShotClip));
}

// The texture-scrolling players and the material slot writer.
void RegisterMaterialPlayers(engine::TypeRegistry& types) {
  types.Component<MaterialChanger>();
  // Unlike MaterialChanger above, this one is a BaseAnimation player and so depends on that base
  // being registered already.
  types.Component<MaterialAnimation, BaseAnimation>();
  types.Method<MaterialAnimation>("EditorPlay", &MaterialAnimation::EditorPlay);
}

// CanvasFader is a BaseAnimation player and ColorizableCanvasFader builds on it, so these two keep
// their order and need BaseAnimation first. The other four components name no base and could move
// freely within this helper.
void RegisterFaders(engine::TypeRegistry& types) {
  types.Component<CanvasFader, BaseAnimation>();
  types.Component<ColorizableCanvasFader, CanvasFader>();
  types.Component<TemporaryFader>();
  types.Method<TemporaryFader>("TemporaryFade", &TemporaryFader::TemporaryFade);
  types.Component<SwitchButtonFade>();
  types.Component<SwitchBlackScreen>();
  types.Method<SwitchBlackScreen>("Enable", &SwitchBlackScreen::Enable);
  types.Method<SwitchBlackScreen>("Disable", &SwitchBlackScreen::Disable);
  types.Component<HidePanel>();
  types.Method<HidePanel>("DeActive", &HidePanel::DeActive);
}

// PlatformIdentifier is the base of the five types after it and must stay on top; none of them is
// a BaseAnimation player, so the helper can run at any point of the entry function.
void RegisterPlatformSwitches(engine::TypeRegistry& types) {
  types.Component<PlatformIdentifier>();
  types.Component<MBPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<GOPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<CanvasGroupSwitchPI, PlatformIdentifier>();
  types.Component<AnchorsSwitchPI, PlatformIdentifier>();
  types.Component<LocalizeSwitchPI, PlatformIdentifier>();
}

// The emitters, clicks, ambient sounds, subtitles and vibration records.
void RegisterSounds(engine::TypeRegistry& types) {
  types.Component<HearableSoundBehaviour>();
  types.Component<SoundBehaviour>();
  types.Record<Sound>();
  types.Component<PhraseBehaviour>();
  types.Component<ClickSound>();
  // The five types from here to TouchSound name ClickSound as their base, which is why it is
  // registered just above them.
  types.Component<ButtonsSound, ClickSound>();
  types.Component<DropdownSound, ClickSound>();
  types.Component<ToggleSound, ClickSound>();
  types.Component<TouchButtonSound, ClickSound>();
  types.Component<TouchSound, ClickSound>();
  types.Component<EvnironmentSoundHandler>();
  types.Component<CarSound>();
  types.Component<SoundObject>();
  types.Asset<AudioInfo>();
  // Track and clip are records over the engine's own asset bases, the same pairing that FadeTrack
  // and FadeClip get in RegisterPresentationTypes.
  types.Record<SubtitleTrack, engine::TrackAsset>();
  types.Record<SubtitleClip, engine::PlayableAsset>();
  types.Record<VibrationDataConstants>();
  types.Record<VibrationData>();
  types.Asset<VibrationDatas>();
}

// What the graphics level switches, and the scenes' lighting.
void RegisterGraphics(engine::TypeRegistry& types) {
  types.Component<GraphicsSwitch>();
  // This type and SwitchLightBeam name GraphicsSwitch as their base; the remaining components of
  // the helper stand alone.
  types.Component<ChangeCameraGraphics, GraphicsSwitch>();
  types.Component<SwitchLightBeam, GraphicsSwitch>();
  types.Component<LODFadeSettings>();
  types.Component<TestLightBeams>();
  types.Method<TestLightBeams>("LightBeamChangeActive", &TestLightBeams::LightBeamChangeActive);
  types.Component<LightSceneLoader>();
  types.Component<LightSwitcher>();
}

}  // namespace

void RegisterPresentationTypes(engine::TypeRegistry& types) {
  // Has to come first: the animation and material helpers, SlideAnimation and CanvasFader in
  // RegisterFaders all name it as their base.
  types.Component<BaseAnimation>();
  RegisterAnimationPlayers(types);
  RegisterMaterialPlayers(types);
  types.Component<SlideAnimation, BaseAnimation>();
  RegisterFaders(types);
  // The track and its clip are registered, but FadeBehaviour and FadeTrackMixer are not:
  // CreateBehaviour and CreateTrackMixer construct those in code.
  types.Record<Utils::Timeline::FadeTrack, engine::TrackAsset>();
  types.Record<Utils::Timeline::FadeClip, engine::PlayableAsset>();
  types.Component<ExtensionObject>();
  // Registered as a plain component; its IPlayableDirector side is declared by the Interfaces
  // alias in the class and not here.
  types.Component<TimelineDirector>();
  RegisterPlatformSwitches(types);
  RegisterSounds(types);
  RegisterGraphics(types);
}

}  // namespace game
