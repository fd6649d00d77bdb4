#pragma once
// An installer declares bindings into a container, in a fixed order.
namespace engine::di {

class Container;

class Installer {
public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
