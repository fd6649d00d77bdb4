#pragma once
// Developer components for trying the antagonist's grab and links on a scene.
// TestGrab: Grab hangs its object back where it was when the component woke,
// restarts the animator and plays the barrel catch, whose OnGrab event puts the
// object in _hand. TestLinking: MoveUp and MoveDown walk the antagonist to the
// up or down point (across the links between them); each arrival plays the
// look-around while the component is enabled.
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_movement.h"

namespace game {

class TestGrab : public engine::Component {
public:
  void Grab();
  // The catch animation's grab event.
  void OnGrab();

  template <class V>
  void Fields(V& v) {
    v("_agentAnimator", _agentAnimator);
    v("_animator", _animator);
    v("_grabbing", _grabbing);
    v("_hand", _hand);
  }

protected:
  void Awake() override;

private:
  engine::Ref<AgentAnimator> _agentAnimator;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Transform> _grabbing;
  engine::Ref<engine::Transform> _hand;
  engine::Ref<engine::Transform> _startParent;
  engine::Vector3 _startPosition{0, 0, 0};
  engine::Quaternion _startRotation{1, 0, 0, 0};
};

class TestLinking : public engine::Component {
public:
  void MoveUp();
  void MoveDown();

  template <class V>
  void Fields(V& v) {
    v("_upPosition", _upPosition);
    v("_downPosition", _downPosition);
    v("_agent", _agent);
    v("_animator", _animator);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void MoveTo(const engine::Ref<engine::Transform>& point);

  engine::Ref<engine::Transform> _upPosition, _downPosition;
  engine::Ref<AgentMovement> _agent;
  engine::Ref<AgentAnimator> _animator;
  engine::EventToken _pathToken;
};

}  // namespace game
