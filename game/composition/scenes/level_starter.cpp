/*
 * Starts a scene in three steps that depend on each other: Construct stores the dependencies,
 * Awake uses them for the music, and Start uses them to place the characters. The plot initializer
 * is not part of Construct and must be set by the time Start runs, which dereferences it
 * unchecked.
 */
#include "game/composition/scenes/level_starter.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/runtime/engine.h"

namespace game {

void LevelStarter::Construct(Player& player, Antagonist& antagonist, SceneTransfer& transfer,
                             engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundPlayer,
                             SoundsData& soundsData, GameProgress& gameProgress, GameState& gameState) {
  _player = &player;
  _antagonist = &antagonist;
  _transfer = &transfer;
  _soundPlayer = &soundPlayer.Get();
  _soundsData = &soundsData;
  if (!gameState.Continue) gameProgress.Save();
  engine::Time::SetTimeScale(1);
}

void LevelStarter::Awake() {
  engine::Application::SetTargetFrameRate(_fps);
  engine::AudioClip* music = nullptr;
  // Missing sound data and a scene without music both end in the same error log, and the scene
  // goes on silently.
  if (_soundsData && _soundsData->TryGetMusicByScene(_transfer->CurrentScene(), music))
    _soundPlayer->PlayWithFade(music, _soundsData->SmoothDuration(), true);
  else
    engine::Log::Error("Cannot get music for this scene");
}

void LevelStarter::Start() {
  ISpawnPlacer& placer = _plotInitializer->SpawnPlacer();
  engine::Transform& playerSpawn = placer.GetPlayerSpawn();
  engine::Transform& antagonistSpawn = placer.GetAntagonistSpawn();
  _player->SetPositionAndRotation(playerSpawn.Position(), playerSpawn.Rotation());
  _antagonist->SetPositionAndRotation(antagonistSpawn.Position(), antagonistSpawn.Rotation());
  // Comes last so that the plot state begins with both characters already at their spawn points.
  _plotInitializer->Initialize();
}

}  // namespace game
