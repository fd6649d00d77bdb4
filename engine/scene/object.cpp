/*
 * Hands out instance ids from the calling thread's current counter, or a process-wide one, and
 * clears an object's shared life flag on destruction.
 */
#include "engine/scene/object.h"

namespace engine {
namespace {
thread_local InstanceIds* currentIds = nullptr;
}  // namespace

InstanceIds::InstanceIds() : previous_(currentIds) { currentIds = this; }

InstanceIds::~InstanceIds() {
  // A counter that is no longer current leaves the newer one installed.
  if (currentIds == this) currentIds = previous_;
}

std::int32_t InstanceIds::Next() {
  static std::int32_t processWide = 0;
  // Pre-increment makes each counter's first id 1.
  return currentIds ? ++currentIds->next_ : ++processWide;
}

ObjectGoneException::ObjectGoneException(std::string_view what)
    : std::runtime_error("object is gone: " + std::string(what)) {}

Object::Object() : id_(InstanceIds::Next()), life_(std::make_shared<detail::Life>()) {}
Object::Object(std::string name) : id_(InstanceIds::Next()), name_(std::move(name)), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
