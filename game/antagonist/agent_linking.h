#pragma once
// AgentLinking: crosses the off-mesh links the agent steps onto. In this build a
// crossing completes at once through the agent, which then stands at the link's
// end; LinkType keeps the type of the last link entered.
#include "engine/core/event.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/navigation_link.h"

namespace game {

class AgentLinking : public engine::Component {
public:
  game::LinkType LinkType() const { return _linkType; }
  INavigationLink* LastLink() const { return _lastLink; }
  void StartClimbing(INavigationLink& link);
  // Ends the crossing at the link's end.
  void BreakLink();
  void StopLinking();

  template <class V>
  void Fields(V&) {}

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<AgentMovement> _movement;
  engine::Ref<engine::NavMeshAgent> _agent;
  INavigationLink* _lastLink = nullptr;
  game::LinkType _linkType = game::LinkType::None;
  engine::EventToken _startToken;
};

}  // namespace game
