#pragma once
// JumpingOff: one jump down a JumpingOffLink. Made by AgentLinking, it switches
// the agent and its position updating off. Jumping walks the antagonist to the
// link's start, then lets it fall along the link's curve to the end, lands and
// gives the agent back. Stop holds the jump where it is (the body's moves and the
// fall), Resume lets it go on, Break gives the agent back where the antagonist
// stands. Disposed once, by its link, after a jump that ended normally.
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/ref.h"
#include "game/antagonist/agent_animator.h"

namespace game {

class AntagonistBody;

class JumpingOff : public engine::AsyncOwner {
public:
  JumpingOff(AntagonistBody& antagonist, engine::NavMeshAgent& agent, AgentAnimator& animator);
  ~JumpingOff() override { KillTasks(); }

  // Throws "Jumping is already disposed" once disposed.
  engine::Task<> Jumping(engine::AnimationCurve curve, engine::CancellationToken token, engine::Vector3 startPosition,
                         engine::Quaternion startRotation, engine::Vector3 endPosition, float setPoseDuration,
                         float speed);
  void Stop() { SetTimeScale(0); }
  void Resume() { SetTimeScale(1); }
  void Break();
  // Throws "Jumping is already disposed" the second time.
  void Dispose();
  bool Disposed() const { return _disposed; }
  std::string AsyncOwnerName() const override { return "JumpingOff"; }

private:
  void SetTimeScale(float scale);

  engine::Ref<AntagonistBody> _antagonist;
  engine::Ref<engine::NavMeshAgent> _currentAgent;
  engine::Ref<AgentAnimator> _animator;
  bool _disposed = false;
  float _timeScale = 1;
};

}  // namespace game
