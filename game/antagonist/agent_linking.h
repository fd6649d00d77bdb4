#pragma once
// AgentLinking: crosses the off-mesh links the agent steps onto. On the movement's
// OnLinkingStart it makes the traversal that suits the link's class (a Climbing
// for a ClimbingLink, a JumpingOff for a JumpingOffLink, a DefaultMove for a
// DefaultLink) and hands it to the link, which runs it; LinkType keeps the type of
// the last link entered. Break aborts the crossing and puts the antagonist at the
// link's end (on the walkable mesh, or "Cant move agent" and it stays); Stop
// freezes it. Both go through the antagonist body.
#include "engine/core/event.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_climbing_ik.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/climbing.h"
#include "game/antagonist/navigation_link.h"

namespace game {

class AntagonistBody;

class AgentLinking : public engine::Component {
public:
  // None before any link.
  game::LinkType LinkType() const { return _linkType; }
  void StartClimbing(INavigationLink& link);
  void Break();
  void Stop();

  template <class V>
  void Fields(V& v) {
    v("_climbingIK", _climbingIK);
    v("_animator", _animator);
    v("_movement", _movement);
    v("_agent", _agent);
    v("_climbingStartSettings", _climbingStartSettings);
    v("_climbingEndSettings", _climbingEndSettings);
    v("_antagonistBody", _antagonistBody);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<AgentClimbingIK> _climbingIK;
  engine::Ref<AgentAnimator> _animator;
  engine::Ref<AgentMovement> _movement;
  engine::Ref<engine::NavMeshAgent> _agent;
  Climbing::TransitionDuration _climbingStartSettings, _climbingEndSettings;
  engine::Ref<AntagonistBody> _antagonistBody;
  engine::Ref<INavigationLink> _lastLink;
  game::LinkType _linkType = game::LinkType::None;
  engine::EventToken _startToken;
};

}  // namespace game
