#pragma once
// ClearTimeCounter: the play time of the run in seconds, saved as "GameTime"
// with the run progress; UpdateClearTime counts it each frame of a game scene
// that is neither paused nor showing an advert.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/core/pause/pause.h"
#include "game/publisher/advertisement.h"

namespace game {

class ClearTimeCounter : public JsonSerialize, public IProgressSerializer {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  ClearTimeCounter();

  float GameTime = 0;
  // A negative time is refused with "Cant add negative time".
  void AddTime(float seconds);

  bool Save() override;
  // False, with the time at 0, when the file is missing, damaged or holds a
  // negative time (logged).
  bool TryLoad() override;
  void Clear() override { GameTime = 0; }
};

class UpdateClearTime : public engine::di::ITickable {
public:
  using Inject = engine::di::Ctor<ClearTimeCounter&, Advertisement&, Pause&>;
  UpdateClearTime(ClearTimeCounter& counter, Advertisement& advertisement, Pause& pause)
      : _counter(counter), _advertisement(advertisement), _pause(pause) {}
  void Tick() override;

private:
  ClearTimeCounter& _counter;
  Advertisement& _advertisement;
  Pause& _pause;
};

}  // namespace game
