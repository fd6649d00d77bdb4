/*
 * Replays a catch or a walk on demand, as often as wanted. References left unset are skipped, so
 * either component works with only some of its fields filled.
 */
#include "game/antagonist/link_dev_tools.h"

namespace game {

void TestGrab::Awake() {
  if (!_grabbing) return;
  _startParent = _grabbing->Parent();
  _startPosition = _grabbing->LocalPosition();
  _startRotation = _grabbing->LocalRotation();
}

void TestGrab::Grab() {
  if (_grabbing) {
    // The parent comes first because the saved position and rotation are local to it.
    _grabbing->SetParent(_startParent.Get(), false);
    _grabbing->SetLocalPosition(_startPosition);
    _grabbing->SetLocalRotation(_startRotation);
  }
  if (_animator) _animator->Rebind();
  if (_agentAnimator) _agentAnimator->Catch(AgentAnimator::CatchPose::Barrel);
}

void TestGrab::OnGrab() {
  if (_grabbing && _hand) _grabbing->SetParent(_hand.Get());
}

void TestLinking::OnEnable() {
  if (_agent)
    _pathToken = _agent->OnPathComplete.Subscribe([this] {
      if (_animator) _animator->PlayLookAround();
    });
}

void TestLinking::OnDisable() {
  // Paired with OnEnable, so switching the component off and on does not play the look-around
  // twice for one arrival.
  if (_agent) _agent->OnPathComplete.Unsubscribe(_pathToken);
}

void TestLinking::MoveUp() { MoveTo(_upPosition); }
void TestLinking::MoveDown() { MoveTo(_downPosition); }

void TestLinking::MoveTo(const engine::Ref<engine::Transform>& point) {
  if (_animator) _animator->Move();
  if (_agent && point) _agent->MoveTo(point->Position());
}

}  // namespace game
