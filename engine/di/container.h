#pragma once
// Placeholder until the DI module lands.
#include <string_view>
#include <vector>

#include "engine/core/type_id.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"

namespace engine::di {
struct ErasedContract {
  TypeKey contract;
  void* instance;
};
class Container {
public:
  explicit Container(Container* parent = nullptr) : parent_(parent) {}
  virtual ~Container() = default;
  template <class Obj, class... P>
  void InjectMethod(Obj&, void (Obj::*)(P...)) {}
  void Install(Installer& i) { i.InstallBindings(*this); }
  void FinishInstall() {}
  void Initialize() {}
  void Tick() {}
  void LateTick() {}
  void FixedTick() {}
  void Dispose() {}
  void BindErasedInstance(std::string_view, std::vector<ErasedContract>) {}

private:
  Container* parent_;
};
}  // namespace engine::di
