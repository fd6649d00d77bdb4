#pragma once
// An installer field that content must fill: the object, or an exception naming
// the field (a scene whose installers throw does not start).
#include <stdexcept>
#include <string>

#include "engine/scene/ref.h"

namespace game {

template <class T>
T& RequiredField(const engine::Ref<T>& field, const std::string& owner, const char* name) {
  if (!field) throw std::invalid_argument(owner + " has no " + name);
  return *field;
}

}  // namespace game
