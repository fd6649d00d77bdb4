/*
 * Pooled objects keep no free flag of their own: Retrieve and MakeAvailable switch the game
 * object's active state, and IsAvailable reads it back.
 */
#include "game/collision/pools.h"

namespace game {

void PooledObject::Retrieve(std::int32_t priority) {
  _lastRetrievedFrame = static_cast<std::int32_t>(engine::Time::FrameCount());
  _priority = priority;
  ++_retrievalCount;
  gameObject().SetActive(true);
}

void PooledObject::MakeAvailable() {
  gameObject().SetActive(false);
  _priority = INT_MIN;
  if (engine::Transform* parent = _originalParent.Get()) transform().SetParent(parent, false);
}

// An inactive ancestor also makes a retrieved object count as free.
bool PooledObject::IsAvailable() const { return !gameObject().ActiveInHierarchy(); }

// "fx/dust" gives "dust"; an empty handle gives an empty name.
std::string TemplateName(const engine::TemplateHandle& t) {
  if (!t) return {};
  const std::string& key = t.Key();
  std::size_t slash = key.find_last_of('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

}  // namespace game
