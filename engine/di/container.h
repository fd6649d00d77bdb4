#pragma once
// The dependency-injection container: bindings, requests, installers and the
// lifecycle of the services it makes. Classes declare what it needs through
// engine/di/inject.h (constructor parameters, interfaces, identifiers).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/async/owner.h"
#include "engine/core/type_id.h"
#include "engine/di/detail/args.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/di/roles.h"

namespace engine::di {

// Thrown for a request the container cannot satisfy, with a message that names the
// contract, the identifier and the consumer.
class ResolveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Container;
class FactoryBase;

// A type a binding can be requested as, and how to reach it from the bound class.
struct Contract {
  TypeKey type;
  void* (*cast)(void* concrete) = nullptr;
};

template <class T, class C>
Contract ContractFor() {
  static_assert(std::is_same_v<C, T> || std::is_base_of_v<C, T>,
                "a contract must be the bound class or one of its base classes");
  return {TypeOf<C>(), [](void* concrete) -> void* { return static_cast<C*>(static_cast<T*>(concrete)); }};
}

namespace detail {

template <class T>
concept HasInject = requires { typename T::Inject; };

template <class T>
struct InterfacesOf {
  using type = Interfaces<>;
};
template <class T>
  requires requires { typename T::Interfaces; }
struct InterfacesOf<T> {
  using type = typename T::Interfaces;
};

template <class T>
struct IsInterfaceList : std::false_type {};
template <class... I>
struct IsInterfaceList<Interfaces<I...>> : std::true_type {};

template <class T>
constexpr bool kHasRole = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<IDisposable, T> ||
                          std::is_base_of_v<ITickable, T> || std::is_base_of_v<ILateTickable, T> ||
                          std::is_base_of_v<IFixedTickable, T>;

void AppendUnique(std::vector<Contract>& contracts, Contract contract);

template <class T, class... I>
void AppendInterfaces(std::vector<Contract>& contracts, Interfaces<I...>) {
  static_assert((std::is_base_of_v<I, T> && ...), "every type in Interfaces must be a base class of the class");
  (AppendUnique(contracts, ContractFor<T, I>()), ...);
}

// The declared interfaces, then the role interfaces the class implements: the
// roles are interfaces too, whether or not the class lists them.
template <class T>
void AppendAllInterfaces(std::vector<Contract>& contracts) {
  using Declared = typename InterfacesOf<T>::type;
  static_assert(IsInterfaceList<Declared>::value, "Interfaces must be a di::Interfaces<...> list");
  AppendInterfaces<T>(contracts, Declared{});
  if constexpr (std::is_base_of_v<IInitializable, T>) AppendUnique(contracts, ContractFor<T, IInitializable>());
  if constexpr (std::is_base_of_v<IDisposable, T>) AppendUnique(contracts, ContractFor<T, IDisposable>());
  if constexpr (std::is_base_of_v<ITickable, T>) AppendUnique(contracts, ContractFor<T, ITickable>());
  if constexpr (std::is_base_of_v<ILateTickable, T>) AppendUnique(contracts, ContractFor<T, ILateTickable>());
  if constexpr (std::is_base_of_v<IFixedTickable, T>) AppendUnique(contracts, ContractFor<T, IFixedTickable>());
}

// An object the container made and owns, with the roles its class takes.
struct Owned {
  void* object = nullptr;
  TypeKey type;
  void (*destroy)(void*) = nullptr;
  IInitializable* initializable = nullptr;
  IDisposable* disposable = nullptr;
  ITickable* tickable = nullptr;
  ILateTickable* lateTickable = nullptr;
  IFixedTickable* fixedTickable = nullptr;
  AsyncOwner* asyncOwner = nullptr;
  std::uint32_t place = 0;  // the index of its first binding: its turn in Initialize and the ticks
};

using MakeFn = Owned (*)(Container&, ExtraArgs&);

enum class Source : std::uint8_t { Construct, Instance, Method, Factory };

struct Binding {
  std::vector<Contract> contracts;
  TypeKey concrete;
  Source source = Source::Construct;
  bool cached = false;  // one instance for this binding; otherwise one per class ("single")
  bool eager = false;
  bool hasRole = false;
  bool creating = false;
  std::string id;
  std::vector<TypeKey> consumers;  // empty: visible to every request
  std::unique_ptr<ArgStore> args;
  MakeFn make = nullptr;
  void (*attach)(void* object, Container& container, std::uint32_t binding) = nullptr;
  std::function<void*(Container&)> method;
  void* object = nullptr;  // the instance, except for single bindings (kept per class)
};

struct InjectContext;
template <class P>
struct Param;

template <class T>
MakeFn MakerFor();

}  // namespace detail

template <class T>
std::vector<Contract> InterfaceContracts() {
  std::vector<Contract> contracts;
  detail::AppendAllInterfaces<T>(contracts);
  return contracts;
}

template <class T>
std::vector<Contract> SelfAndInterfaceContracts() {
  std::vector<Contract> contracts{ContractFor<T, T>()};
  detail::AppendAllInterfaces<T>(contracts);
  return contracts;
}

// What every binding statement can add, whatever it binds.
template <class Self>
class BinderCommon {
public:
  // Only requests naming this identifier find the binding.
  Self& WithId(std::string id);
  // Extra construction arguments, stored by value and matched to parameters by type.
  template <class... A>
  Self& WithArguments(A&&... args);
  // Visible only to requests made for these consumer classes.
  template <class... Consumers>
  Self& WhenInjectedInto();
  // Created by FinishInstall even if nobody asks for it.
  Self& NonLazy();

protected:
  BinderCommon(Container& container, std::uint32_t index) : container_(&container), index_(index) {}
  detail::Binding& Record() const;
  Self& This() { return static_cast<Self&>(*this); }

  Container* container_;
  std::uint32_t index_;
};

template <class T>
class BindingBuilder : public BinderCommon<BindingBuilder<T>> {
public:
  BindingBuilder(Container& container, std::uint32_t index) : BinderCommon<BindingBuilder<T>>(container, index) {}
  // One instance per concrete class per container, shared by its single bindings.
  BindingBuilder& AsSingle();
  // One instance for this binding statement.
  BindingBuilder& AsCached();
  // Hands out an existing object; the container neither owns it nor gives it roles.
  BindingBuilder& FromInstance(T& instance);
  // Asks the provider once, on first need; the result is not owned and takes no roles.
  BindingBuilder& FromMethod(std::function<T*(Container&)> method);
};

// Bind<C1, C2...>(): the contracts are known, the class comes with To<T>().
template <class... Contracts>
class [[nodiscard]] ContractBinder {
public:
  ContractBinder(Container& container, std::uint32_t index) : container_(&container), index_(index) {}
  template <class T>
  BindingBuilder<T> To();

private:
  Container* container_;
  std::uint32_t index_;
};

// Bind<T>(): the class itself, unless To<U>() names another one.
template <class C>
class ContractBinder<C> : public BindingBuilder<C> {
public:
  ContractBinder(Container& container, std::uint32_t index) : BindingBuilder<C>(container, index) {}
  template <class T>
  BindingBuilder<T> To();
};

template <class TFactory>
class FactoryBinder : public BinderCommon<FactoryBinder<TFactory>> {
public:
  FactoryBinder(Container& container, std::uint32_t index)
      : BinderCommon<FactoryBinder<TFactory>>(container, index) {}
};

// For bindings whose types are known only at run time (content bindings): the
// contracts come from InterfaceContracts<T>() and friends captured earlier.
class ErasedBinder : public BinderCommon<ErasedBinder> {
public:
  ErasedBinder(Container& container, std::uint32_t index) : BinderCommon<ErasedBinder>(container, index) {}
  // `instance` points to an object of the concrete class given to BindErased.
  ErasedBinder& FromInstance(void* instance);
  ErasedBinder& FromMethod(std::function<void*(Container&)> method);
};

class Container {
public:
  explicit Container(Container* parent = nullptr);
  ~Container();  // disposes if Dispose has not run
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Container* Parent() const { return parent_; }

  // ---- Bindings, in declaration order.
  template <class... Contracts>
  ContractBinder<Contracts...> Bind();
  // Every interface of T (declared ones and roles); T itself cannot be requested.
  template <class T>
  BindingBuilder<T> BindInterfacesTo();
  template <class T>
  BindingBuilder<T> BindInterfacesAndSelfTo();
  // A factory class (derived from di::Factory<Product>) requested as itself.
  template <class TFactory>
  FactoryBinder<TFactory> BindFactory();
  ErasedBinder BindErased(TypeKey concrete, std::vector<Contract> contracts);

  // ---- Installers.
  // Constructs TInstaller with injection (it may take bound services) and runs it.
  // It lives as long as the container, so it may own objects it binds as instances.
  template <class TInstaller, class... A>
  void Install(A&&... args);
  void Install(Installer& installer);

  // ---- Requests from outside any consumer. An empty id asks for unidentified bindings.
  template <class T>
  T& Resolve(std::string_view id = {});
  template <class T>
  T* TryResolve(std::string_view id = {});  // nullptr when nothing visible is bound
  template <class T>
  std::vector<T*> ResolveAll(std::string_view id = {});  // own bindings, then the parents'
  // Constructs T with injection, owned by the caller; takes no roles.
  template <class T, class... A>
  std::unique_ptr<T> Instantiate(A&&... args);
  // Calls `method` on `obj`, each parameter resolved with Obj as the consumer.
  template <class Obj, class... P, class... A>
  void InjectMethod(std::type_identity_t<Obj>& obj, void (Obj::*method)(P...), A&&... args);

  // ---- Lifecycle.
  // Creates the eager bindings in declaration order, then every uncreated binding
  // whose class takes a role, in binding order. Exceptions propagate.
  void FinishInstall();
  void Initialize();  // once
  void Tick();
  void LateTick();
  void FixedTick();
  // Dispose in reverse creation order, then KillTasks, then frees the instances.
  void Dispose();
  bool IsDisposed() const { return state_ != State::Open; }

private:
  friend struct detail::InjectContext;
  friend class FactoryBase;
  template <class>
  friend class BinderCommon;
  template <class...>
  friend class ContractBinder;

  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  enum class State : std::uint8_t { Open, Disposing, Disposed };

  struct Request {
    TypeKey contract;
    std::string_view id;
    TypeKey consumer;
  };
  struct SingleSlot {
    std::uint32_t place = 0;
    void* object = nullptr;
    bool creating = false;
  };

  std::uint32_t AddBinding(std::vector<Contract> contracts, TypeKey concrete, detail::MakeFn make, bool hasRole);
  template <class T, class... Contracts>
  BindingBuilder<T> Retarget(std::uint32_t index);
  template <class TFactory>
  static void AttachFactory(void* object, Container& container, std::uint32_t binding);

  template <class T>
  T& ResolveFor(std::string_view id, TypeKey consumer) {
    return *static_cast<T*>(FindRequired({TypeOf<T>(), id, consumer}));
  }
  template <class T>
  T* TryResolveFor(std::string_view id, TypeKey consumer) {
    return static_cast<T*>(Find({TypeOf<T>(), id, consumer}));
  }
  template <class T>
  std::vector<T*> ResolveAllFor(std::string_view id, TypeKey consumer);
  template <class T, class... A>
  std::unique_ptr<T> CreateProduct(std::uint32_t binding, A&&... args);

  void* Find(const Request& request);
  std::size_t CountCandidates(TypeKey contract) const;  // bindings of the contract along the chain
  void* FindRequired(const Request& request);
  std::uint32_t FindVisible(const Request& request) const;
  bool Visible(const detail::Binding& binding, const Request& request) const;
  void* ContractObject(std::uint32_t binding, TypeKey contract);
  void* ObjectOf(std::uint32_t binding);
  void* Create(std::uint32_t binding, std::uint32_t place);
  void CheckOpen(const Request& request) const;
  [[noreturn]] void Fail(const Request& request, std::string_view problem) const;
  template <class I>
  void RunRole(I* detail::Owned::*role, void (I::*method)(), std::string_view callback);

  Container* parent_;
  State state_ = State::Open;
  bool initialized_ = false;
  std::deque<detail::Binding> bindings_;  // a deque: records stay put while others are added
  std::unordered_map<TypeKey, std::vector<std::uint32_t>, TypeKeyHash> byContract_;
  std::unordered_map<TypeKey, SingleSlot, TypeKeyHash> singles_;
  std::deque<detail::Owned> created_;  // creation order
  std::vector<std::uint32_t> byPlace_;  // created_ entries with a call role, by place
  std::vector<std::unique_ptr<Installer>> installers_;
};

// ---------------------------------------------------------------------------
// Parameter injection.

namespace detail {

std::string DescribeRequest(TypeKey contract, std::string_view id, TypeKey consumer);

struct InjectContext {
  Container& container;
  TypeKey consumer;
  ExtraArgs& args;

  template <class T>
  T& Single(std::string_view id = {}) const { return container.ResolveFor<T>(id, consumer); }
  template <class T>
  T* Optional(std::string_view id = {}) const { return container.TryResolveFor<T>(id, consumer); }
  template <class T>
  std::vector<T*> List() const { return container.ResolveAllFor<T>({}, consumer); }

  [[noreturn]] void Fail(TypeKey type, std::string_view problem) const;
  void ExpectAllArgumentsUsed() const;
};

// A by-value parameter: only an extra argument can fill it.
template <class P>
struct Param {
  using Value = P;
  static P Get(InjectContext& ctx) {
    using U = std::remove_cv_t<P>;
    if (const ArgRef* arg = ctx.args.TakeForValue<U>()) return *static_cast<const U*>(arg->ptr);
    ctx.Fail(TypeOf<U>(), "no extra argument of this type is left");
  }
};

template <class T>
struct Param<T&&> {
  static_assert(sizeof(T) == 0, "rvalue-reference parameters cannot be injected");
};

// T&: an extra argument, else the single visible binding of T.
template <class T>
struct Param<T&> {
  using Value = T&;
  static T& Get(InjectContext& ctx) {
    if (const ArgRef* arg = ctx.args.TakeForReference<T>()) {
      if (arg->ptr == nullptr) ctx.Fail(TypeOf<T>(), "its extra argument is a null pointer");
      return *static_cast<T*>(arg->ptr);
    }
    return ctx.Single<std::remove_const_t<T>>();
  }
};

// T*: an extra argument, else the binding of T or nullptr.
template <class T>
struct Param<T*> {
  using Value = T*;
  static T* Get(InjectContext& ctx) {
    if (const ArgRef* arg = ctx.args.TakeForPointer<T>()) return static_cast<T*>(arg->ptr);
    return ctx.Optional<std::remove_const_t<T>>();
  }
};

// std::vector<T*>: an extra argument, else every visible binding of T.
template <class T>
struct Param<std::vector<T*>> {
  using Value = std::vector<T*>;
  static std::vector<T*> Get(InjectContext& ctx) {
    if (const ArgRef* arg = ctx.args.TakeForReference<const std::vector<T*>>()) {
      if (arg->ptr == nullptr) ctx.Fail(TypeOf<std::vector<T*>>(), "its extra argument is a null pointer");
      return *static_cast<const std::vector<T*>*>(arg->ptr);
    }
    return ctx.List<T>();
  }
};
template <class T>
struct Param<const std::vector<T*>&> : Param<std::vector<T*>> {};

// Identified requests come from the container only.
template <class T, FixedString Name>
struct Param<Id<T&, Name>> {
  using Value = Id<T&, Name>;
  static Value Get(InjectContext& ctx) { return Value(ctx.Single<std::remove_const_t<T>>(Name.View())); }
};
template <class T, FixedString Name>
struct Param<Id<T*, Name>> {
  using Value = Id<T*, Name>;
  static Value Get(InjectContext& ctx) { return Value(ctx.Optional<std::remove_const_t<T>>(Name.View())); }
};

template <>
struct Param<Container&> {
  using Value = Container&;
  static Container& Get(InjectContext& ctx) { return ctx.container; }
};

// Resolves every parameter, left to right: the order dependencies get created in.
template <class... P>
std::tuple<typename Param<P>::Value...> ResolveParams(InjectContext& ctx) {
  std::tuple<typename Param<P>::Value...> values{Param<P>::Get(ctx)...};
  ctx.ExpectAllArgumentsUsed();
  return values;
}

template <class T, class Inject>
struct CtorCall {
  static_assert(sizeof(T) == 0, "Inject must be a di::Ctor<...> list");
};

template <class T, class... P>
struct CtorCall<T, Ctor<P...>> {
  static_assert(std::is_constructible_v<T, typename Param<P>::Value...>,
                "Inject does not match a constructor of the class: list the constructor's parameters "
                "in order (di::Id<X&, \"Name\"> stands for X&)");
  static std::unique_ptr<T> Make(InjectContext& ctx) {
    return std::apply(
        [](auto&&... values) { return std::unique_ptr<T>(new T(std::forward<decltype(values)>(values)...)); },
        ResolveParams<P...>(ctx));
  }
};

template <class T>
std::unique_ptr<T> Construct(Container& container, ExtraArgs& args) {
  static_assert(!std::is_abstract_v<T>, "an abstract class cannot be constructed: bind its contract To<> a class");
  InjectContext ctx{container, TypeOf<T>(), args};
  if constexpr (HasInject<T>) {
    return CtorCall<T, typename T::Inject>::Make(ctx);
  } else {
    static_assert(std::is_default_constructible_v<T>, "a class without Inject must be default-constructible");
    ctx.ExpectAllArgumentsUsed();
    return std::make_unique<T>();
  }
}

template <class T>
Owned MakeOwned(Container& container, ExtraArgs& args) {
  T* object = Construct<T>(container, args).release();
  Owned owned;
  owned.object = object;
  owned.type = TypeOf<T>();
  owned.destroy = [](void* p) { delete static_cast<T*>(p); };
  if constexpr (std::is_base_of_v<IInitializable, T>) owned.initializable = object;
  if constexpr (std::is_base_of_v<IDisposable, T>) owned.disposable = object;
  if constexpr (std::is_base_of_v<ITickable, T>) owned.tickable = object;
  if constexpr (std::is_base_of_v<ILateTickable, T>) owned.lateTickable = object;
  if constexpr (std::is_base_of_v<IFixedTickable, T>) owned.fixedTickable = object;
  if constexpr (std::is_base_of_v<AsyncOwner, T>) owned.asyncOwner = object;
  return owned;
}

[[noreturn]] void ThrowNotConstructible(TypeKey type);

// A class bound only to hand out instances (FromInstance, FromMethod) need not be
// constructible; asking the container to construct it anyway is a ResolveError.
template <class T>
MakeFn MakerFor() {
  if constexpr (!std::is_abstract_v<T> && (HasInject<T> || std::is_default_constructible_v<T>)) {
    return &MakeOwned<T>;
  } else {
    return [](Container&, ExtraArgs&) -> Owned { ThrowNotConstructible(TypeOf<T>()); };
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Binders.

template <class Self>
detail::Binding& BinderCommon<Self>::Record() const {
  return container_->bindings_[index_];
}

template <class Self>
Self& BinderCommon<Self>::WithId(std::string id) {
  Record().id = std::move(id);
  return This();
}

template <class Self>
template <class... A>
Self& BinderCommon<Self>::WithArguments(A&&... args) {
  static_assert(sizeof...(A) <= detail::ExtraArgs::kMax / 2, "too many extra arguments");
  Record().args = detail::StoreArguments(std::forward<A>(args)...);
  return This();
}

template <class Self>
template <class... Consumers>
Self& BinderCommon<Self>::WhenInjectedInto() {
  static_assert(sizeof...(Consumers) > 0, "WhenInjectedInto needs at least one consumer class");
  Record().consumers = {TypeOf<Consumers>()...};
  return This();
}

template <class Self>
Self& BinderCommon<Self>::NonLazy() {
  Record().eager = true;
  return This();
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsSingle() {
  this->Record().cached = false;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::AsCached() {
  this->Record().cached = true;
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(T& instance) {
  detail::Binding& record = this->Record();
  record.source = detail::Source::Instance;
  record.object = const_cast<void*>(static_cast<const void*>(std::addressof(instance)));
  return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromMethod(std::function<T*(Container&)> method) {
  detail::Binding& record = this->Record();
  record.source = detail::Source::Method;
  record.method = [method = std::move(method)](Container& container) -> void* {
    return const_cast<void*>(static_cast<const void*>(method(container)));
  };
  return *this;
}

template <class... Contracts>
template <class T>
BindingBuilder<T> ContractBinder<Contracts...>::To() {
  return container_->template Retarget<T, Contracts...>(index_);
}

template <class C>
template <class T>
BindingBuilder<T> ContractBinder<C>::To() {
  return this->container_->template Retarget<T, C>(this->index_);
}

// ---------------------------------------------------------------------------
// Container templates.

template <class... Contracts>
ContractBinder<Contracts...> Container::Bind() {
  static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract");
  if constexpr (sizeof...(Contracts) == 1) {
    using T = std::tuple_element_t<0, std::tuple<Contracts...>>;
    return {*this, AddBinding({ContractFor<T, T>()}, TypeOf<T>(), detail::MakerFor<T>(), detail::kHasRole<T>)};
  } else {
    return {*this, AddBinding({ContractFor<Contracts, Contracts>()...}, TypeKey{}, nullptr, false)};
  }
}

template <class T, class... Contracts>
BindingBuilder<T> Container::Retarget(std::uint32_t index) {
  static_assert(((std::is_same_v<Contracts, T> || std::is_base_of_v<Contracts, T>) && ...),
                "To<T>: T must derive from every contract of the binding");
  detail::Binding& record = bindings_[index];
  record.contracts = {ContractFor<T, Contracts>()...};
  record.concrete = TypeOf<T>();
  record.make = detail::MakerFor<T>();
  record.hasRole = detail::kHasRole<T>;
  return {*this, index};
}

template <class T>
BindingBuilder<T> Container::BindInterfacesTo() {
  static_assert(!std::is_same_v<typename detail::InterfacesOf<T>::type, Interfaces<>> || detail::kHasRole<T>,
                "BindInterfacesTo: the class declares no Interfaces and takes no role");
  return {*this, AddBinding(InterfaceContracts<T>(), TypeOf<T>(), detail::MakerFor<T>(), detail::kHasRole<T>)};
}

template <class T>
BindingBuilder<T> Container::BindInterfacesAndSelfTo() {
  return {*this, AddBinding(SelfAndInterfaceContracts<T>(), TypeOf<T>(), detail::MakerFor<T>(), detail::kHasRole<T>)};
}

template <class TFactory>
FactoryBinder<TFactory> Container::BindFactory() {
  static_assert(std::is_base_of_v<FactoryBase, TFactory>, "BindFactory needs a class derived from di::Factory<Product>");
  std::uint32_t index =
      AddBinding({ContractFor<TFactory, TFactory>()}, TypeOf<TFactory>(), detail::MakerFor<TFactory>(),
                 detail::kHasRole<TFactory>);
  bindings_[index].source = detail::Source::Factory;
  bindings_[index].attach = &AttachFactory<TFactory>;
  return {*this, index};
}

template <class TInstaller, class... A>
void Container::Install(A&&... args) {
  static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T>: T must derive from di::Installer");
  std::unique_ptr<TInstaller> made = Instantiate<TInstaller>(std::forward<A>(args)...);
  Installer& installer = *made;
  installers_.push_back(std::move(made));
  installer.InstallBindings(*this);
}

template <class T>
T& Container::Resolve(std::string_view id) {
  return ResolveFor<T>(id, TypeKey{});
}

template <class T>
T* Container::TryResolve(std::string_view id) {
  return TryResolveFor<T>(id, TypeKey{});
}

template <class T>
std::vector<T*> Container::ResolveAll(std::string_view id) {
  return ResolveAllFor<T>(id, TypeKey{});
}

template <class T>
std::vector<T*> Container::ResolveAllFor(std::string_view id, TypeKey consumer) {
  const Request request{TypeOf<T>(), id, consumer};
  std::vector<T*> all;
  all.reserve(CountCandidates(request.contract));
  for (Container* container = this; container != nullptr; container = container->parent_) {
    container->CheckOpen(request);
    auto found = container->byContract_.find(request.contract);
    if (found == container->byContract_.end()) continue;
    const std::vector<std::uint32_t>& indices = found->second;
    for (std::size_t k = 0; k < indices.size(); ++k) {  // by index: creating may bind more
      if (container->Visible(container->bindings_[indices[k]], request)) {
        all.push_back(static_cast<T*>(container->ContractObject(indices[k], request.contract)));
      }
    }
  }
  return all;
}

template <class T, class... A>
std::unique_ptr<T> Container::Instantiate(A&&... args) {
  std::array<detail::ArgRef, sizeof...(A)> refs{detail::RefToArgument(std::forward<A>(args))...};
  detail::ExtraArgs extra(refs);
  return detail::Construct<T>(*this, extra);
}

template <class T, class... A>
std::unique_ptr<T> Container::CreateProduct(std::uint32_t binding, A&&... args) {
  std::array<detail::ArgRef, sizeof...(A)> refs{detail::RefToArgument(std::forward<A>(args))...};
  const detail::Binding& record = bindings_[binding];
  detail::ExtraArgs extra(record.args ? record.args->Refs() : std::span<const detail::ArgRef>{}, refs);
  CheckOpen({TypeOf<T>(), record.id, TypeKey{}});
  return detail::Construct<T>(*this, extra);
}

template <class Obj, class... P, class... A>
void Container::InjectMethod(std::type_identity_t<Obj>& obj, void (Obj::*method)(P...), A&&... args) {
  std::array<detail::ArgRef, sizeof...(A)> refs{detail::RefToArgument(std::forward<A>(args))...};
  detail::ExtraArgs extra(refs);
  detail::InjectContext ctx{*this, TypeOf<Obj>(), extra};
  std::apply([&](auto&&... values) { (obj.*method)(std::forward<decltype(values)>(values)...); },
             detail::ResolveParams<P...>(ctx));
}

}  // namespace engine::di
