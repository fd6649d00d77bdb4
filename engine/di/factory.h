#pragma once
// Factories: a bound factory class creates new products with injection, plus the
// extra arguments given at bind time (WithArguments) and then those given to Create.
// Products belong to the caller and take no roles.
//
//   class MainPage { public: class Factory : public di::Factory<MainPage> {}; ... };
//   container.BindFactory<MainPage::Factory>().WithArguments(mainView).WhenInjectedInto<SelectPage>();
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/di/container.h"

namespace engine::di {

class FactoryBase {
protected:
  FactoryBase() = default;
  ~FactoryBase() = default;

  template <class TProduct, class... A>
  std::unique_ptr<TProduct> CreateProduct(A&&... args) const {
    if (container_ == nullptr) {
      throw ResolveError("Unable to create " + std::string(TypeName<TProduct>()) +
                         ": its factory was not made by a container");
    }
    return container_->CreateProduct<TProduct>(binding_, std::forward<A>(args)...);
  }

private:
  friend class Container;
  Container* container_ = nullptr;
  std::uint32_t binding_ = 0;
};

template <class TProduct>
class Factory : public FactoryBase {
public:
  using Product = TProduct;

  template <class... A>
  std::unique_ptr<TProduct> Create(A&&... args) const {
    return this->template CreateProduct<TProduct>(std::forward<A>(args)...);
  }
};

template <class TFactory>
void Container::AttachFactory(void* object, Container& container, std::uint32_t binding) {
  FactoryBase& factory = *static_cast<TFactory*>(object);
  factory.container_ = &container;
  factory.binding_ = binding;
}

}  // namespace engine::di
