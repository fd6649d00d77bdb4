#pragma once
// PlayerAbduction: the abduction of the player after a catch with lives left.
// A scene without places sends the player to the abduction scene and nothing
// else. Otherwise a random place is chosen: OnAbductedInCurrentScene, the save
// (the run record already holds the life taken, IsAbducted and the place's
// type), then the place sequence, not awaited:
//   the camera back on the player's camera point, the player unlocked, the
//   end-of-scene queue played with Abduct, the antagonist to LookAround,
//   OnAbduct, the place's Abduct awaited, OnAbductAnimationEnd.
// A failure anywhere in the sequence ends it there.
#include <string>
#include <vector>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/antagonist/abducting.h"
#include "game/antagonist/antagonist.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/utils/animations_queue.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/game_progress.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"

namespace game {

class PlayerAbduction : public IPlayerAbduction, public engine::AsyncOwner {
public:
  using Interfaces = engine::di::Interfaces<IPlayerAbduction>;
  using Inject = engine::di::Ctor<Player&, Antagonist&, GameEnder&, CameraMotion&, ScenesData&, GameProgress&,
                                  std::vector<IAbducting*>*>;
  PlayerAbduction(Player& player, Antagonist& antagonist, GameEnder& gameEnder, CameraMotion& camera,
                  ScenesData& scenesData, GameProgress& gameProgress, std::vector<IAbducting*>* abductings);
  ~PlayerAbduction() override { KillTasks(); }

  void Abduct() override;
  // The first place of the type starts its sequence: no event before it, no save.
  bool TryAbductBy(AbductionType type) override;
  void AbductToPlace(IAbducting& place) override;
  void AddAnimation(IEndGameAnimation* animation, int priority) override { _animations.Add(animation, priority); }

  engine::Event<AbductionType>& OnAbductedInCurrentScene() override { return _onAbductedInCurrentScene; }
  engine::Event<AbductionType>& OnAbduct() override { return _onAbduct; }
  engine::Event<>& OnAbductAnimationEnd() override { return _onAbductAnimationEnd; }

  std::string AsyncOwnerName() const override { return "PlayerAbduction"; }

private:
  engine::Task<> AbductSequence(IAbducting& place);

  Player& _player;
  Antagonist& _antagonist;
  GameEnder& _gameEnder;
  CameraMotion& _camera;
  ScenesData& _scenesData;
  GameProgress& _gameProgress;
  AnimationsQueue _animations;
  std::vector<IAbducting*> _abuctings;
  engine::Event<AbductionType> _onAbductedInCurrentScene, _onAbduct;
  engine::Event<> _onAbductAnimationEnd;
};

}  // namespace game
