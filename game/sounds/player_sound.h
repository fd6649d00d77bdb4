#pragma once
// PlayerSound: the player's own sounds. Steps and landings by the surface under
// the ray point (steps at 40 % of the steps source's volume while crouching),
// ladder steps, crouch and stand-up, pick-up and throw cues, and the
// collectable cue with its phrase (the last collectable: its cue, then after
// the cue's length its phrase; an empty phrase list silences the cue too).
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/player/player.h"
#include "game/player/surface_manager.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/world/character_inventory.h"
#include "game/world/throwing_items.h"
#include "game/world/scene_collectables.h"

namespace game {

class PlayerSound : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  static constexpr float kCrouchStepsDivider = 2.5f;

  using Inject = engine::di::Ctor<SoundsData&, PhrasePlayer&, Player&, CharacterInventory&, engine::AudioSource&,
                                  engine::AudioSource&, SurfaceManager&, engine::Transform&, ThrowingItems&,
                                  SceneCollectables&, engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>>;
  PlayerSound(SoundsData& soundsData, PhrasePlayer& phrasePlayer, Player& player, CharacterInventory& inventory,
              engine::AudioSource& stepsSource, engine::AudioSource& sFXSource, SurfaceManager& surfaceManager,
              engine::Transform& surfaceRayPoint, ThrowingItems& throwing, SceneCollectables& sceneCollectables,
              engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> gameplaySoundsPlayer);

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "PlayerSound"; }

private:
  void Step();
  void Fall();
  void ClimbStep(const ClimbingData& data);
  void Crouch();
  void StandUp();
  void PlayPickUp();
  void PlayThrow();
  void PlayCollect();
  engine::Task<> PlayAllCollected();
  void SetStepsVolume(float volume);
  void ShotOn(engine::Ref<engine::AudioSource>& source, engine::AudioClip* clip);

  SoundsData& _soundsData;
  PhrasePlayer& _phrasePlayer;
  Player& _player;
  CharacterInventory& _inventory;
  engine::Ref<engine::AudioSource> _stepsSource;
  engine::Ref<engine::AudioSource> _sFXSource;
  SurfaceManager& _surfaceManager;
  engine::Ref<engine::Transform> _surfaceRayPoint;
  ThrowingItems& _throwing;
  SceneCollectables& _sceneCollectables;
  SoundsPlayer& _gameplaySoundsPlayer;
  float _defaultStepsSourceVolume;
  engine::EventToken _step, _fall, _climb, _crouch, _standUp, _pickUp, _throw, _collect;
};

}  // namespace game
