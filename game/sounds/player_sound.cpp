/*
 * Turns events of the player, the inventory, throwing and the scene's collectables into sounds.
 * The constructor subscribes one handler to each event and Dispose removes them all. Step, landing
 * and climbing clips go to the steps source, whose volume the handlers share and change, while
 * crouch, stand-up, pick-up and throw cues go to the effects source. Collectable cues go through
 * the gameplay sounds player and their phrases through the phrase player.
 */
#include "game/sounds/player_sound.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

PlayerSound::PlayerSound(SoundsData& soundsData, PhrasePlayer& phrasePlayer, Player& player,
                         CharacterInventory& inventory, engine::AudioSource& stepsSource,
                         engine::AudioSource& sFXSource, SurfaceManager& surfaceManager,
                         engine::Transform& surfaceRayPoint, ThrowingItems& throwing,
                         SceneCollectables& sceneCollectables,
                         engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> gameplaySoundsPlayer)
    : _soundsData(soundsData),
      _phrasePlayer(phrasePlayer),
      _player(player),
      _inventory(inventory),
      _stepsSource(&stepsSource),
      _sFXSource(&sFXSource),
      _surfaceManager(surfaceManager),
      _surfaceRayPoint(&surfaceRayPoint),
      _throwing(throwing),
      _sceneCollectables(sceneCollectables),
      _gameplaySoundsPlayer(gameplaySoundsPlayer.Get()),
      _defaultStepsSourceVolume(stepsSource.Volume()) {
  // The handlers capture this, so the object must not move or go away before Dispose. The steps
  // volume was read above, before any handler could lower it, and stays the base for all later
  // changes.
  _step = _player.OnStep.Subscribe([this] { Step(); });
  _fall = _player.OnFall.Subscribe([this] { Fall(); });
  _climb = _player.OnClimbStep.Subscribe([this](const ClimbingData& data) { ClimbStep(data); });
  _crouch = _player.OnCrouch.Subscribe([this] { Crouch(); });
  _standUp = _player.OnStandUp.Subscribe([this] { StandUp(); });
  _pickUp = _inventory.OnPickup().Subscribe([this](Item&) { PlayPickUp(); });
  _throw = _throwing.OnThrow.Subscribe([this] { PlayThrow(); });
  _collect = _sceneCollectables.OnCollect.Subscribe([this] { PlayCollect(); });
}

// Each token goes back to the event that issued it, so the event sources must still be alive here.
void PlayerSound::Dispose() {
  _player.OnStep.Unsubscribe(_step);
  _player.OnFall.Unsubscribe(_fall);
  _player.OnClimbStep.Unsubscribe(_climb);
  _player.OnCrouch.Unsubscribe(_crouch);
  _player.OnStandUp.Unsubscribe(_standUp);
  _inventory.OnPickup().Unsubscribe(_pickUp);
  _throwing.OnThrow.Unsubscribe(_throw);
  _sceneCollectables.OnCollect.Unsubscribe(_collect);
}

void PlayerSound::SetStepsVolume(float volume) {
  if (engine::AudioSource* steps = _stepsSource.Get()) steps->SetVolume(volume);
}

// The source is looked up at each call, so one that is gone, or a null clip, gives silence.
void PlayerSound::ShotOn(engine::Ref<engine::AudioSource>& source, engine::AudioClip* clip) {
  if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

void PlayerSound::Step() {
  engine::Transform* point = _surfaceRayPoint.Get();
  SurfaceData* surface = point ? _surfaceManager.GetDownSurface(*point) : nullptr;
  engine::AudioClip* clip = nullptr;
  // With no ray point, no surface below or no clip, the step is silent and the volume stays as it
  // was.
  if (!surface || !surface->TryGetRandomStepSound(clip)) return;
  // Computed from the stored default, not the current volume, so repeated crouched steps don't
  // fade out: a default of 0.5 gives 0.2 each time.
  SetStepsVolume(_player.IsCrouching() ? _defaultStepsSourceVolume / kCrouchStepsDivider : _defaultStepsSourceVolume);
  ShotOn(_stepsSource, clip);
}

void PlayerSound::Fall() {
  engine::Transform* point = _surfaceRayPoint.Get();
  SurfaceData* surface = point ? _surfaceManager.GetDownSurface(*point) : nullptr;
  engine::AudioClip* clip = nullptr;
  if (!surface || !surface->TryGetRandomFallSound(clip)) return;
  // Landings play at full volume even while crouching, so a lowered value left by a crouched step
  // is put back first.
  SetStepsVolume(_defaultStepsSourceVolume);
  ShotOn(_stepsSource, clip);
}

void PlayerSound::ClimbStep(const ClimbingData& data) {
  engine::AudioClip* clip = nullptr;
  // Sets no volume, so a climbing clip plays at whatever the last step, landing, crouch or
  // stand-up left on the source.
  if (data.TryGetRandomStepSound(clip)) ShotOn(_stepsSource, clip);
}

void PlayerSound::Crouch() {
  SetStepsVolume(_defaultStepsSourceVolume / kCrouchStepsDivider);
  ShotOn(_sFXSource, _soundsData.CrouchSound());
}

void PlayerSound::StandUp() {
  SetStepsVolume(_defaultStepsSourceVolume);
  ShotOn(_sFXSource, _soundsData.StandUpSound());
}

void PlayerSound::PlayPickUp() { ShotOn(_sFXSource, _soundsData.PickUpItem()); }

void PlayerSound::PlayThrow() {
  engine::Ref<engine::AudioClip> clip;
  if (ExtensionUtilities::TryGetRandom(_soundsData.ThrowClips(), clip)) ShotOn(_sFXSource, clip.Get());
}

void PlayerSound::PlayCollect() {
  // With a MaxCount of 5, a count of 5 takes this branch and a count of 4 goes on to a random
  // phrase.
  if (_sceneCollectables.CollectedCount() == _sceneCollectables.MaxCount()) {
    PlayAllCollected().Forget();
    return;
  }
  engine::Ref<PhraseData> phrase;
  // The phrase is picked before the cue plays, so the early return leaves out both.
  if (!ExtensionUtilities::TryGetRandom(_soundsData.CollectPhrases(), phrase)) return;
  _gameplaySoundsPlayer.PlayShot(_soundsData.CollectSound());
  _phrasePlayer.TryPlay(phrase.Get(), _soundsData.PhrasesPriority());
}

engine::Task<> PlayerSound::PlayAllCollected() {
  // Waiting here keeps the phrase from being requested while the cue still sounds.
  co_await _gameplaySoundsPlayer.PlayShotAwaitable(_soundsData.AllCollectablesSound());
  _phrasePlayer.TryPlay(_soundsData.AllCollectablesPhrase(), _soundsData.PhrasesPriority());
}

}  // namespace game
