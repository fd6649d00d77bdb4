/*
 * Replaces a thrown item with physical fragments from a pool kept per kind. A collision calls
 * Break; BreakItems then gets a set through GetBreakingParts, moves it to the item's pose and
 * pushes its fragments, after which the item is deactivated. A set goes to the back of its queue
 * whenever it is used, so the front is the one unused for longest. Reuse depends on the local
 * poses recorded in Awake.
 */
#include "game/world/break_items.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/content_database.h"
#include "engine/scene/game_object.h"
#include "game/world/throwable_item.h"

namespace game {

void BreakingParts::Awake() {
  _posAndRots.clear();
  for (const auto& body : _rigidbodies) {
    if (!body) {
      // An empty entry keeps the poses at the same indexes as the bodies, which ResetParts relies
      // on.
      _posAndRots.push_back({});
      continue;
    }
    const engine::Transform& t = body->transform();
    _posAndRots.push_back({t.LocalPosition(), t.LocalRotation()});
  }
}

void BreakingParts::ShowBreak(float forceMult) {
  const float r1 = engine::Random::Range(-1.0f, 1.0f);
  const float r2 = engine::Random::Range(-1.0f, 1.0f);
  for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
    engine::Rigidbody* body = _rigidbodies[i].Get();
    if (!body) continue;
    // With r1 = 0.5 and r2 = -0.2, fragment 0 goes up, -0.5 right and +0.2 forward, and fragment 1
    // up, +0.5 right and -0.2 forward.
    const float s = i % 2 == 0 ? -1.0f : 1.0f;
    const engine::Vector3 direction = engine::math::kUp + s * r1 * engine::math::kRight + s * r2 * engine::math::kForward;
    body->AddForce(_force * forceMult * direction);
  }
}

void BreakingParts::ResetParts() {
  for (std::size_t i = 0; i < _rigidbodies.size() && i < _posAndRots.size(); ++i) {
    engine::Rigidbody* body = _rigidbodies[i].Get();
    if (!body) continue;
    body->transform().SetLocalPosition(_posAndRots[i].Position);
    body->transform().SetLocalRotation(_posAndRots[i].Rotation);
    // Going kinematic and back drops the velocity left from the last break, so it does not add to
    // the new push.
    body->SetIsKinematic(true);
    body->SetIsKinematic(false);
  }
}

void BreakItems::BreakItem(engine::Transform& breakableTransform, BreakingPartsData& data) {
  BreakingParts& parts = GetBreakingParts(data);
  parts.transform().SetPositionAndRotation(breakableTransform.Position(), breakableTransform.Rotation());
  engine::Log::Info("_breakables Count = {0}", _breakables.size());
  parts.ShowBreak(1);
}

BreakingParts& BreakItems::GetBreakingParts(BreakingPartsData& data) {
  auto& queue = GetBreakingPartsQueue(data);
  engine::Log::Info("_breakable queue Count = {0}", queue.size());
  // A pool of 0 keeps one set: a break never reuses from an empty queue.
  const std::size_t size = static_cast<std::size_t>(std::max(data.PoolSize(), 1));
  // With a pool size of 2, the first two breaks create sets and the third reuses the first. If the
  // queue holds only destroyed sets, it is emptied and a new set is made.
  if (queue.size() >= size)
    if (BreakingParts* reused = GetFromPull(queue)) return *reused;
  BreakingParts& parts = engine::Instantiate(data.GetBreakingParts());
  queue.emplace_back(parts);
  return parts;
}

std::deque<engine::Ref<BreakingParts>>& BreakItems::GetBreakingPartsQueue(BreakingPartsData& data) {
  if (auto* queue = _breakables.TryGet(&data)) return *queue;
  return _breakables.Set(&data, {});
}

BreakingParts* BreakItems::GetFromPull(std::deque<engine::Ref<BreakingParts>>& queue) {
  // Sets destroyed meanwhile (with their scene) leave the queue.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) return nullptr;
  engine::Ref<BreakingParts> oldest = queue.front();
  queue.pop_front();
  queue.push_back(oldest);
  oldest->ResetParts();
  return oldest.Get();
}

void BreakThrowable::OnEnable() {
  // The flag keeps a repeated enable from subscribing twice and losing the first token.
  if (!_throwableItem || _subscribed) return;
  _token = _throwableItem->OnThrowCollide.Subscribe([this] { Break(); });
  _subscribed = true;
}

void BreakThrowable::OnDisable() {
  if (!_subscribed) return;
  if (_throwableItem) _throwableItem->OnThrowCollide.Unsubscribe(_token);
  _subscribed = false;
}

void BreakThrowable::Break() {
  if (!_breakItems || !_breakableParts) {
    engine::Log::Error("{0}: the breakable has no break service or no fragments data", gameObject().Path());
    return;
  }
  _breakItems->BreakItem(transform(), *_breakableParts);
  if (_throwableItem) _throwableItem->Deactivate();
}

}  // namespace game
