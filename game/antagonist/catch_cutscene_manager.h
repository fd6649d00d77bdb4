#pragma once
// CatchCutsceneManager: poses and plays the catch cut-scenes. The look-at catch
// (on a link) hangs its null point under the player's camera point and looks at
// the antagonist's eyes; the pose catch picks Sit while the antagonist
// crouch-looks, else Catch, Chock or Hit at random, and plays that pose's
// cut-scene to its end; the barrel catch is the shelter's part of a catch in a
// hiding place. A pose without a cut-scene throws, which ends the catch without
// its end step.
#include <array>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/scene/transform.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_grab.h"
#include "game/antagonist/antagonist_bindings.h"
#include "game/antagonist/catch_cutscenes.h"
#include "game/base/contracts/barrel_catch.h"
#include "game/player/continuous/continuous.h"
#include "game/player/player.h"

namespace game {

// The catch cut-scenes by pose, as the scene lists them.
using CatchCutscenes = engine::OrderedMap<AgentAnimator::CatchPose, AbductionCutscene*>;

class CatchCutsceneManager : public IBarrelCatch {
public:
  using CatchPose = AgentAnimator::CatchPose;
  using Interfaces = engine::di::Interfaces<IBarrelCatch>;
  using Inject = engine::di::Ctor<AntagonistBindings&, AgentAnimator&, Player&, AgentGrab&, LookAtCutscene*,
                                  const CatchCutscenes&>;
  // Without a look-at cut-scene the look-at catch throws, as a pose without one does.
  CatchCutsceneManager(AntagonistBindings& antagonistBindings, AgentAnimator& animator, Player& player,
                       AgentGrab& agentGrab, LookAtCutscene* lookAtCutscene, const CatchCutscenes& cutscenes);

  engine::Task<> PlayLookAtAbduction();
  engine::Task<> PlayAbduction();
  // The shelter chooses its own part of the catch.
  engine::Task<> PlayAbduction(IShelter& shelter, engine::CancellationToken token);
  engine::Task<> PrepareBarrelCatch(engine::Transform& cap, engine::Transform& grabPoint, engine::Transform& cameraPoint,
                                    engine::Transform& nullPoint, engine::CancellationToken token) override;

  // The pose the pose catch plays now.
  CatchPose ChoosePose() const;
  LookAtCutscene* LookAt() const { return _lookAtCutscene; }
  const CatchCutscenes& Cutscenes() const { return _cutscenes; }

private:
  AbductionCutscene& GetCutscene(CatchPose pose, const char* message) const;

  AntagonistBindings& _antagonistBindings;
  AgentAnimator& _animator;
  Player& _player;
  AgentGrab& _agentGrab;
  LookAtCutscene* _lookAtCutscene;
  CatchCutscenes _cutscenes;
  std::array<CatchPose, 3> _randomPoses{CatchPose::Catch, CatchPose::Chock, CatchPose::Hit};
};

}  // namespace game
