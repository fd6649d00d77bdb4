#pragma once
// The roles a container-made service can take. A class takes a role by deriving
// from its interface; the container then calls it (see Container's lifecycle).
namespace engine::di {

class IInitializable {
public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class IDisposable {
public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class ITickable {
public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

class ILateTickable {
public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

class IFixedTickable {
public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

}  // namespace engine::di
