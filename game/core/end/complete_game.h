#pragma once
// CompleteGame: a completed episode. The difficulty is stored as completed,
// the run's play time becomes its record when lower, and the run is cleared.
#include "engine/di/inject.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/records.h"
#include "game/core/progress/complete_game_serializer.h"
#include "game/core/progress/game_progress.h"
#include "game/core/settings/game_settings.h"

namespace game {

class CompleteGame {
public:
  using Inject = engine::di::Ctor<GameSettings&, CompleteGameSerializer&, GameProgress&, Records&, ClearTimeCounter&>;
  CompleteGame(GameSettings& settings, CompleteGameSerializer& completeGameSerializer, GameProgress& gameProgress,
               Records& records, ClearTimeCounter& clearTimeCounter)
      : _settings(settings), _completeGameSerializer(completeGameSerializer), _gameProgress(gameProgress),
        _records(records), _clearTimeCounter(clearTimeCounter) {}

  void Complete() {
    _completeGameSerializer.SaveDifficulty(_settings.Difficulty());
    _records.SetRecord(_clearTimeCounter.GameTime, _settings.Difficulty());
    _gameProgress.Clear();
  }

private:
  GameSettings& _settings;
  CompleteGameSerializer& _completeGameSerializer;
  GameProgress& _gameProgress;
  Records& _records;
  ClearTimeCounter& _clearTimeCounter;
};

}  // namespace game
