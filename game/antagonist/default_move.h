#pragma once
// DefaultMove: one walk across a DefaultLink. Made by AgentLinking, it switches
// the agent and its position updating off. Move walks the antagonist at the
// agent's speed to the link's start and on to its end, turning it to the start's
// rotation meanwhile, then gives the agent back heading on. Stop and Resume hold
// and release the body's moves; Break gives the agent back where the antagonist
// stands. Disposed once, by its link, after a walk that ended normally.
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/ref.h"

namespace game {

class AntagonistBody;

class DefaultMove : public engine::AsyncOwner {
public:
  DefaultMove(AntagonistBody& antagonist, engine::NavMeshAgent& agent);
  ~DefaultMove() override { KillTasks(); }

  // Throws "Link is already disposed" once disposed.
  engine::Task<> Move(engine::CancellationToken token, engine::Vector3 startPosition, engine::Quaternion startRotation,
                      engine::Vector3 endPosition, float setPoseDuration);
  void Stop() { SetTimeScale(0); }
  void Resume() { SetTimeScale(1); }
  void Break();
  // Throws "Link is already disposed" the second time.
  void Dispose();
  bool Disposed() const { return _disposed; }
  std::string AsyncOwnerName() const override { return "DefaultMove"; }

private:
  engine::Task<> MoveThrough(engine::Vector3 startPosition, engine::Vector3 endPosition, engine::CancellationToken token);
  void SetTimeScale(float scale);

  engine::Ref<AntagonistBody> _antagonist;
  engine::Ref<engine::NavMeshAgent> _currentAgent;
  bool _disposed = false;
};

}  // namespace game
