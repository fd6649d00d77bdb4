#pragma once
// Base of every engine object (game objects, components, assets): a name and a
// stable signed 32-bit instance id, plus the life flag that Ref<T> observes.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Thrown when a Ref is used after its object's OnDestroy has run, or was never set.
class ObjectGoneException : public std::runtime_error {
public:
  explicit ObjectGoneException(std::string_view what);
};

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::int32_t GetInstanceID() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // How the object prints in log texts: its name.
  std::string_view LogName() const { return name_; }
  // False once the object's OnDestroy has run (assets: once unloaded).
  bool IsAlive() const { return life_->alive; }

protected:
  Object();
  explicit Object(std::string name);
  // Marks the object gone: every Ref to it reads as empty from now on.
  void MarkGone() { life_->alive = false; }

private:
  template <class T>
  friend class Ref;
  friend class ObjectAccess;
  std::int32_t id_;
  std::string name_;
  std::shared_ptr<detail::Life> life_;
};

// Where instance ids come from. Each engine installs its own counter, so that ids
// start at 1 in every engine and a run gives the same ids whatever ran before in
// the process. Objects made while no counter is installed take theirs from a
// process-wide one (keep such objects out of an engine's id tables).
class InstanceIds {
public:
  InstanceIds();   // becomes the current counter
  ~InstanceIds();  // the previous one is current again
  InstanceIds(const InstanceIds&) = delete;
  InstanceIds& operator=(const InstanceIds&) = delete;

  // The next id of the current counter.
  static std::int32_t Next();

private:
  InstanceIds* previous_;
  std::int32_t next_ = 0;
};

// Grants engine modules access to the life flag of objects they manage.
class ObjectAccess {
public:
  static void MarkGone(Object& o) { o.MarkGone(); }
  static const std::shared_ptr<detail::Life>& Life(const Object& o) { return o.life_; }
};

}  // namespace engine
