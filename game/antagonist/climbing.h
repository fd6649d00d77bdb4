#pragma once
// Climbing: one crossing of a ladder link. Made by AgentLinking when the agent
// steps onto a ClimbingLink: it switches the agent off (position and rotation
// updating too), turns the climbing IK on and remembers the agent's destination.
// UpdatePosition moves the antagonist to the ladder's start and up from hook to
// hook, its limbs on the rungs, then over the top to the link's end, where the
// agent takes over again towards the remembered destination. Break gives the
// agent back where the antagonist stands. Disposed once, by its link, after a
// crossing that ended normally.
#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_climbing_ik.h"
#include "game/antagonist/climbing_link.h"

namespace game {

class AntagonistBody;

class Climbing : public engine::AsyncOwner {
public:
  // How long the limbs and the body take to go onto the ladder or off it.
  struct TransitionDuration {
    float HandsDuration = 0;      // seconds
    float FootsDuration = 0;      // seconds
    float TransformDuration = 0;  // seconds
    engine::Ease Ease = engine::Ease::Unset;  // not read by the climb

    template <class V>
    void Fields(V& v) {
      v("HandsDuration", HandsDuration);
      v("FootsDuration", FootsDuration);
      v("TransformDuration", TransformDuration);
      v("Ease", Ease);
    }
  };

  Climbing(engine::NavMeshAgent& agent, AgentClimbingIK& climbingIK, AgentAnimator& animator,
           const TransitionDuration& startSettings, const TransitionDuration& endSettings, AntagonistBody& body);
  ~Climbing() override;

  // The whole climb; `speed` is read every frame. Throws "Climbing is disposed" once disposed.
  engine::Task<> UpdatePosition(ClimbingLink::Data data, engine::CancellationToken token, std::function<float()> speed);
  // Gives the agent back where the antagonist stands (nothing once disposed).
  void Break();
  // Throws "Climbing is already disposed" the second time.
  void Dispose();
  bool Disposed() const { return _disposed; }
  std::string AsyncOwnerName() const override { return "Climbing"; }

private:
  engine::Task<> MoveTo(engine::Vector3 position, engine::Quaternion rotation, float duration,
                        engine::CancellationToken token);
  engine::Task<> Complete(engine::Vector3 endPosition, engine::CancellationToken token);
  void SetWeight(float footsDuration, float handsDuration, float target);
  void AgentOn();

  engine::Ref<engine::NavMeshAgent> _currentAgent;
  engine::Ref<AgentClimbingIK> _currentAgentIK;
  engine::Ref<AgentAnimator> _animator;
  engine::Ref<AntagonistBody> _antagonistBody;
  TransitionDuration _startSettings, _endSettings;
  engine::Vector3 _lastPosition{0, 0, 0};
  bool _disposed = false;
};

}  // namespace game
