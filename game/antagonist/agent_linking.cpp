#include "game/antagonist/agent_linking.h"

#include "engine/scene/game_object.h"

namespace game {

void AgentLinking::Awake() {
  _movement = gameObject().GetComponent<AgentMovement>();
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void AgentLinking::OnEnable() {
  if (_movement) _startToken = _movement->OnLinkingStart.Subscribe(this, &AgentLinking::StartClimbing);
}

void AgentLinking::OnDisable() {
  if (_movement) _movement->OnLinkingStart.Unsubscribe(_startToken);
}

void AgentLinking::StartClimbing(INavigationLink& link) {
  _lastLink = &link;
  _linkType = link.Type();
  if (_agent && _agent->IsOnOffMeshLink()) _agent->CompleteOffMeshLink();
}

void AgentLinking::BreakLink() {
  if (_lastLink) _lastLink->Break();
  if (_agent && _agent->IsOnOffMeshLink()) _agent->CompleteOffMeshLink();
}

void AgentLinking::StopLinking() {
  if (_lastLink) _lastLink->Stop();
}

}  // namespace game
