#pragma once
// The backend a device service talks to: a host's, or the headless one, which
// is always kept so that tests can inspect it.
#include <memory>

namespace engine::detail {

template <class Backend, class Headless>
struct BackendSlot {
  std::shared_ptr<Headless> headless = std::make_shared<Headless>();
  std::shared_ptr<Backend> backend = headless;

  // Null brings back the headless backend.
  void Set(std::shared_ptr<Backend> host) { backend = host ? std::move(host) : headless; }
};

}  // namespace engine::detail
