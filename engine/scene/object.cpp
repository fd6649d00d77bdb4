#include "engine/scene/object.h"

namespace engine {
namespace {
std::int32_t NextInstanceId() {
  static std::int32_t next = 0;
  return ++next;
}
}  // namespace

ObjectGoneException::ObjectGoneException(std::string_view what)
    : std::runtime_error("object is gone: " + std::string(what)) {}

Object::Object() : id_(NextInstanceId()), life_(std::make_shared<detail::Life>()) {}
Object::Object(std::string name) : id_(NextInstanceId()), name_(std::move(name)), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
