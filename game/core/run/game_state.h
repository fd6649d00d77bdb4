#pragma once
// GameState: the record of the current run (lives, extra lives, whether the
// antagonist may see the player, the abduction, the scene and the difficulty),
// saved as "GameState" in "GameProgress", with three flags that are not saved
// and the current difficulty's tuning values for the antagonist's services.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"

namespace game {

// The saved record; members in this order in the file.
struct GameStateSerialized {
  int Lifes = 0;
  int AdditionalLifes = 0;
  bool CanSeePlayer = false;
  bool IsAbducted = false;
  std::string Scene;
  game::Difficulty Difficulty = game::Difficulty::Ghost;
  game::AbductionType AbductionType = game::AbductionType::Cage;

  template <class V>
  void Fields(V& v) {
    v("Lifes", Lifes);
    v("AdditionalLifes", AdditionalLifes);
    v("CanSeePlayer", CanSeePlayer);
    v("IsAbducted", IsAbducted);
    v("Scene", Scene);
    v("Difficulty", Difficulty);
    v("AbductionType", AbductionType);
  }
  bool operator==(const GameStateSerialized&) const = default;
};

class GameState : public JsonSerialize, public IProgressSerializer, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  using Inject = engine::di::Ctor<GameSettings&, SceneTransfer&, ScenesData&>;
  GameState(GameSettings& settings, SceneTransfer& sceneTransfer, ScenesData& scenesData);

  void Dispose() override;
  bool Save() override;
  // False, with the record all zeros, when the file is missing or damaged, or
  // names a difficulty or a scene this build does not have.
  bool TryLoad() override;
  void Clear() override;

  int Lifes() const { return _state.Lifes; }
  void SetLifes(int lifes);
  int MaxLifes() const { return Tuning().MaxLifes(); }
  int AdditionalLifes() const { return _state.AdditionalLifes; }
  void SetAdditionalLifes(int lifes) { _state.AdditionalLifes = lifes; }
  bool CanAddLife() const { return _state.AdditionalLifes < Tuning().AdditionalLifes(); }
  bool IsAbducted() const { return _state.IsAbducted; }
  void SetIsAbducted(bool abducted);
  game::AbductionType AbductionType() const { return _state.AbductionType; }
  void SetAbductionType(game::AbductionType type) { _state.AbductionType = type; }
  // Only when both the stored flag and the difficulty allow it.
  bool CanSeePlayer() const { return _state.CanSeePlayer && Tuning().CanSeePlayer(); }
  // Stores the flag alone.
  void SetCanSeePlayer(bool canSee);
  bool IsPause() const { return _isPause; }
  void SetIsPause(bool pause);
  const std::string& SerializedScene() const { return _state.Scene; }
  game::Difficulty Difficulty() const { return _settings.Difficulty(); }
  const GameStateSerialized& Record() const { return _state; }

  // The current difficulty's tuning.
  bool AdsByTimer() const { return Tuning().AdsByTimer(); }
  int IdleDelay() const { return Tuning().AntagonistIdleDelay(); }
  int StunDelay() const { return Tuning().AntagonistStunDelay(); }
  float LookAngle() const { return Tuning().AntagonistLookAngle(); }
  float HearDistance() const { return Tuning().AntagonistHearDistance(); }
  float LookDistance() const { return Tuning().AntagonistLookDistance(); }
  float AntagonisSpeed() const { return Tuning().AntagonistPatrolSpeed(); }
  float AntagonisMaxSpeed() const { return Tuning().AntagonistChaseSpeed(); }
  float SigthSpeed() const { return Tuning().SigthSpeed(); }
  float SpotChanceDistance() const { return Tuning().SpotChanceDistance(); }
  int ShelterHideChance() const { return Tuning().SpotHideChance(); }
  int ChanceCatchInShelter() const { return Tuning().GetFromShelterChance(); }
  float DelaySeeDistance() const { return Tuning().DelaySeeDistance(); }

  // The scenes' writers of the record (game/composition/run): the gameplay's
  // events in a game scene, the start of a run in the menu.
  class GameplaySetter;
  class MenuSetter;

  // Not saved.
  bool IsIntroPlayed = false;
  bool Continue = false;

  engine::Event<> OnLifesChanged;
  engine::Event<> OnAbductedChanged;
  engine::Event<> OnCanSeeChanged;
  engine::Event<> OnPauseChanged;

private:
  void SetDifficulty();
  // Throws std::logic_error before the first difficulty change or clear.
  const DifficultySettings& Tuning() const;

  GameSettings& _settings;
  const DifficultySettings* _difficultySettings = nullptr;
  SceneTransfer& _sceneTransfer;
  ScenesData& _scenesData;
  GameStateSerialized _state;
  bool _isPause = false;
  engine::EventToken _difficultyToken;
};

}  // namespace game
