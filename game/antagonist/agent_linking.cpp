/*
 * Turns each link the movement reports into a running crossing and remembers that link so that it
 * can be stopped or broken off later.
 */
#include "game/antagonist/agent_linking.h"

#include <memory>

#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/climbing_link.h"
#include "game/antagonist/default_link.h"
#include "game/antagonist/jumping_off_link.h"

namespace game {

void AgentLinking::OnEnable() {
  if (_movement) _startToken = _movement->OnLinkingStart.Subscribe(this, &AgentLinking::StartClimbing);
}

void AgentLinking::OnDisable() {
  if (_movement) _movement->OnLinkingStart.Unsubscribe(_startToken);
}

// Forget lets the crossing run on by itself, so the link is remembered without waiting for its
// end. A link of some other class starts no crossing but is still remembered.
void AgentLinking::StartClimbing(INavigationLink& link) {
  if (auto* climbingLink = dynamic_cast<ClimbingLink*>(&link)) {
    auto climbing = std::make_shared<Climbing>(*_agent, *_climbingIK, *_animator, _climbingStartSettings,
                                               _climbingEndSettings, *_antagonistBody);
    climbingLink->StartClimbing(std::move(climbing)).Forget();
  } else if (auto* jumpingLink = dynamic_cast<JumpingOffLink*>(&link)) {
    jumpingLink->StartJumping(std::make_shared<JumpingOff>(*_antagonistBody, *_agent, *_animator)).Forget();
  } else if (auto* defaultLink = dynamic_cast<DefaultLink*>(&link)) {
    defaultLink->StartMove(std::make_shared<DefaultMove>(*_antagonistBody, *_agent)).Forget();
  }
  _lastLink = engine::Ref<INavigationLink>(link);
  _linkType = link.Type();
}

// The link is told to break before the antagonist is moved. Clearing _lastLink makes a further
// Break or Stop do nothing until the next link.
void AgentLinking::Break() {
  INavigationLink* link = _lastLink.Get();
  if (!link) return;
  link->Break();
  if (engine::Transform* end = link->EndPoint()) _movement->SetPosition(end->Position());
  _lastLink = nullptr;
}

// Keeps _lastLink, so a Break can still follow.
void AgentLinking::Stop() {
  if (INavigationLink* link = _lastLink.Get()) link->Stop();
}

}  // namespace game
