/*
 * Resolves requests for typed objects against registered bindings, creates the objects on demand
 * and runs their lifecycle. Find walks from a container up through its parents, FindVisible picks
 * a binding, ObjectOf returns or makes its object, and the contract's cast yields the requested
 * type. Create records what it makes in created_, whose order drives teardown, and lists objects
 * with callbacks in byPlace_, ordered by binding. Bindings come first, then FinishInstall,
 * Initialize and the ticks; Dispose closes the container for good.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine::di {

namespace detail {

ExtraArgs::ExtraArgs(std::span<const ArgRef> first, std::span<const ArgRef> second) : first_(first), second_(second) {
  if (first.size() + second.size() > kMax) {
    throw ResolveError(Format("Unable to inject: {0} extra arguments, at most {1} are supported",
                              first.size() + second.size(), kMax));
  }
}

// Hands out the first unused argument that fits one of the accepted types and marks it used, or
// returns null. Given int arguments 3 and 7 at indices 0 and 1, the first int parameter to ask
// gets 3 and the next gets 7.
const ArgRef* ExtraArgs::Take(const Accept (&accepted)[3]) {
  const std::size_t count = first_.size() + second_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (used_ & (std::uint64_t{1} << i)) continue;
    const ArgRef& arg = At(i);
    for (const Accept& accept : accepted) {
      if (accept.type && accept.type == arg.type && !(accept.writable && arg.readOnly)) {
        used_ |= std::uint64_t{1} << i;
        return &arg;
      }
    }
  }
  return nullptr;
}

const ArgRef* ExtraArgs::FirstUnused() const {
  const std::size_t count = first_.size() + second_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!(used_ & (std::uint64_t{1} << i))) return &At(i);
  }
  return nullptr;
}

void AppendUnique(std::vector<Contract>& contracts, Contract contract) {
  for (const Contract& existing : contracts) {
    if (existing.type == contract.type) return;
  }
  contracts.push_back(contract);
}

std::string DescribeRequest(TypeKey contract, std::string_view id, TypeKey consumer) {
  return Format("{0} (identifier: {1}, consumer: {2})", contract.Name(),
                id.empty() ? std::string("none") : "\"" + std::string(id) + "\"",
                consumer ? consumer.Name() : std::string_view("none"));
}

void InjectContext::Fail(TypeKey type, std::string_view problem) const {
  throw ResolveError(Format("Unable to resolve {0}: {1}", DescribeRequest(type, {}, consumer), problem));
}

void InjectContext::ExpectAllArgumentsUsed() const {
  if (const ArgRef* unused = args.FirstUnused()) {
    throw ResolveError(Format("Unable to inject {0}: the extra argument of type {1} matches no parameter",
                              consumer.Name(), unused->type.Name()));
  }
}

void ThrowNotConstructible(TypeKey type) {
  throw ResolveError(Format(
      "Unable to construct {0}: it is abstract, or has neither Inject nor a default constructor; "
      "bind it To<> a class, FromInstance or FromMethod",
      type.Name()));
}

}  // namespace detail

namespace {

// Marks a binding or class as being created, so that a cycle fails instead of
// recursing until the stack runs out.
class CreationGuard {
public:
  // When this constructor throws, its destructor does not run, so the flag stays with the outer
  // guard that set it. If A needs B and B needs A, the second request for A fails here, and
  // unwinding the outer guard clears the flag for a later attempt.
  CreationGuard(bool& creating, TypeKey type) : creating_(creating) {
    if (creating_) {
      throw ResolveError(Format("Unable to create {0}: circular dependency, it needs itself", type.Name()));
    }
    creating_ = true;
  }
  ~CreationGuard() { creating_ = false; }
  CreationGuard(const CreationGuard&) = delete;
  CreationGuard& operator=(const CreationGuard&) = delete;

private:
  bool& creating_;
};

// Logs what a callback throws and returns normally, so one failing service does not keep the
// others from being called. Dispose relies on this to reach its later passes.
template <class I>
void CallRole(I* target, void (I::*method)(), TypeKey type, std::string_view callback) {
  try {
    (target->*method)();
  } catch (const std::exception& e) {
    // A C string would print as a boolean: pass a view.
    Log::Error("Exception in {0}.{1}: {2}", type.Name(), callback, std::string_view(e.what()));
  } catch (...) {
    Log::Error("Exception in {0}.{1}: unknown exception", type.Name(), callback);
  }
}

bool HasCallRole(const detail::Owned& owned) {
  return owned.initializable || owned.tickable || owned.lateTickable || owned.fixedTickable;
}

}  // namespace

Container::Container(Container* parent) : parent_(parent) {}

Container::~Container() { Dispose(); }

std::uint32_t Container::AddBinding(std::vector<Contract> contracts, TypeKey concrete, detail::MakeFn make,
                                    bool hasRole) {
  const auto index = static_cast<std::uint32_t>(bindings_.size());
  detail::Binding& record = bindings_.emplace_back();
  // The index is pushed once per listed contract, so a type listed twice would make the binding
  // ambiguous with itself. The loop must run before the list is moved away below.
  for (const Contract& contract : contracts) byContract_[contract.type].push_back(index);
  record.contracts = std::move(contracts);
  record.concrete = concrete;
  record.make = make;
  record.hasRole = hasRole;
  return index;
}

ErasedBinder Container::BindErased(TypeKey concrete, std::vector<Contract> contracts) {
  // No make function is stored, so FromInstance or FromMethod has to follow; otherwise Create
  // rejects the binding when it is first used.
  return {*this, AddBinding(std::move(contracts), concrete, nullptr, false)};
}

ErasedBinder& ErasedBinder::FromInstance(void* instance) {
  detail::Binding& record = Record();
  record.source = detail::Source::Instance;
  record.object = instance;
  return *this;
}

ErasedBinder& ErasedBinder::FromMethod(std::function<void*(Container&)> method) {
  detail::Binding& record = Record();
  record.source = detail::Source::Method;
  record.method = std::move(method);
  return *this;
}

void Container::Install(Installer& installer) { installer.InstallBindings(*this); }

// ---- Requests.

bool Container::Visible(const detail::Binding& binding, const Request& request) const {
  if (binding.id != request.id) return false;
  // An empty consumer list admits everyone, while a filled one is matched by exact type, not by
  // base class.
  if (binding.consumers.empty()) return true;
  return std::find(binding.consumers.begin(), binding.consumers.end(), request.consumer) != binding.consumers.end();
}

std::uint32_t Container::FindVisible(const Request& request) const {
  auto found = byContract_.find(request.contract);
  if (found == byContract_.end()) return kNone;
  std::uint32_t match = kNone;
  bool ambiguous = false;
  for (std::uint32_t index : found->second) {
    if (!Visible(bindings_[index], request)) continue;
    ambiguous = match != kNone;
    if (ambiguous) break;
    match = index;
  }
  if (ambiguous) {
    std::size_t count = 0;
    std::string classes;
    for (std::uint32_t index : found->second) {
      if (!Visible(bindings_[index], request)) continue;
      const TypeKey concrete = bindings_[index].concrete;
      classes += count++ == 0 ? "" : ", ";
      classes += concrete ? concrete.Name() : std::string_view("?");
    }
    Fail(request, Format("{0} visible bindings match ({1})", count, classes));
  }
  return match;
}

void Container::CheckOpen(const Request& request) const {
  // Only Disposed is refused here. While the container is Disposing, services can still fetch
  // objects that already exist, and Create turns down new ones.
  if (state_ == State::Disposed) Fail(request, "the container is disposed");
}

void Container::Fail(const Request& request, std::string_view problem) const {
  throw ResolveError(
      Format("Unable to resolve {0}: {1}", detail::DescribeRequest(request.contract, request.id, request.consumer),
             problem));
}

void* Container::Find(const Request& request) {
  // The nearest container with a visible binding wins, so a child's binding hides its parent's,
  // and ambiguity is judged within one container. The object is made by the container that holds
  // the binding, whichever child asked.
  for (Container* container = this; container != nullptr; container = container->parent_) {
    container->CheckOpen(request);
    const std::uint32_t index = container->FindVisible(request);
    if (index != kNone) return container->ContractObject(index, request.contract);
  }
  return nullptr;
}

std::size_t Container::CountCandidates(TypeKey contract) const {
  std::size_t count = 0;
  for (const Container* container = this; container != nullptr; container = container->parent_) {
    auto found = container->byContract_.find(contract);
    if (found != container->byContract_.end()) count += found->second.size();
  }
  return count;
}

void* Container::FindRequired(const Request& request) {
  void* object = Find(request);
  if (object == nullptr) Fail(request, "no visible binding");
  return object;
}

void* Container::ContractObject(std::uint32_t binding, TypeKey contract) {
  void* object = ObjectOf(binding);
  for (const Contract& entry : bindings_[binding].contracts) {
    if (entry.type == contract) return entry.cast(object);
  }
  return nullptr;  // unreachable: the contract index only lists bindings of that contract
}

void* Container::ObjectOf(std::uint32_t index) {
  detail::Binding& record = bindings_[index];
  switch (record.source) {
    // Instance and Method objects bypass Create, which is where an object is entered for
    // callbacks, disposal and destruction.
    case detail::Source::Instance:
      return record.object;
    case detail::Source::Method:
      // The method's result is kept and reused. Null marks an object not yet made, which is why a
      // null result has to be an error.
      if (record.object == nullptr) {
        CreationGuard guard(record.creating, record.concrete);
        void* object = record.method(*this);
        if (object == nullptr) {
          Fail({record.concrete, record.id, TypeKey{}}, "its provider returned no instance");
        }
        record.object = object;
      }
      return record.object;
    case detail::Source::Factory:
    case detail::Source::Construct:
      break;
  }
  // These bindings keep an object of their own, placed at their own index, even when another
  // binding names the same class.
  if (record.cached || record.source == detail::Source::Factory) {
    if (record.object == nullptr) {
      CreationGuard guard(record.creating, record.concrete);
      record.object = Create(index, index);
    }
    return record.object;
  }
  // The remaining bindings share one object per concrete class. If bindings 1 and 4 name the same
  // class and 4 is requested first, the object is made from binding 4 but gets place 1, so
  // callback order does not depend on request order.
  auto [slot, added] = singles_.try_emplace(record.concrete);
  if (added) {
    // The class's turn is its first single binding, wherever it was first requested.
    for (std::uint32_t i = 0; i <= index; ++i) {
      const detail::Binding& other = bindings_[i];
      if (other.source == detail::Source::Construct && !other.cached && other.concrete == record.concrete) {
        slot->second.place = i;
        break;
      }
    }
  }
  SingleSlot& single = slot->second;  // map nodes stay put while others are added
  if (single.object == nullptr) {
    CreationGuard guard(single.creating, record.concrete);
    single.object = Create(index, single.place);
  }
  return single.object;
}

void* Container::Create(std::uint32_t index, std::uint32_t place) {
  detail::Binding& record = bindings_[index];
  if (state_ != State::Open) {
    Fail({record.concrete, record.id, TypeKey{}}, "the container is being disposed");
  }
  if (record.make == nullptr) {
    Fail({record.contracts.front().type, record.id, TypeKey{}}, "the binding names no class (missing To<>)");
  }
  // A factory's own arguments are for its products.
  const bool forSelf = record.source != detail::Source::Factory && record.args;
  detail::ExtraArgs args(forSelf ? record.args->Refs() : std::span<const detail::ArgRef>{});
  // If make throws, nothing is recorded and the caller's object pointer stays null, so a later
  // request starts over. Services requested during make enter created_ ahead of this one, so
  // backward teardown reaches the dependent before its dependencies.
  detail::Owned owned = record.make(*this, args);
  owned.place = place;
  if (record.attach) record.attach(owned.object, *this, index);
  const auto createdIndex = static_cast<std::uint32_t>(created_.size());
  created_.push_back(owned);
  if (HasCallRole(owned)) {
    // Equal places go after those already listed: with places 0, 2 and 5, a new 2 lands between 2
    // and 5.
    auto at = std::upper_bound(byPlace_.begin(), byPlace_.end(), place,
                               [this](std::uint32_t p, std::uint32_t i) { return p < created_[i].place; });
    byPlace_.insert(at, createdIndex);
  }
  return owned.object;
}

// ---- Lifecycle.

void Container::FinishInstall() {
  // Eager bindings are created first, whatever their source. The second pass creates the services
  // with callbacks, because RunRole reaches only objects that exist; ObjectOf simply returns those
  // already made.
  for (std::uint32_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].eager) ObjectOf(i);
  }
  for (std::uint32_t i = 0; i < bindings_.size(); ++i) {
    const detail::Binding& record = bindings_[i];
    const bool constructed = record.source == detail::Source::Construct || record.source == detail::Source::Factory;
    if (constructed && record.hasRole) ObjectOf(i);
  }
}

template <class I>
void Container::RunRole(I* detail::Owned::*role, void (I::*method)(), std::string_view callback) {
  if (state_ != State::Open) return;
  for (std::size_t k = 0; k < byPlace_.size(); ++k) {  // by index: a call may create services
    const detail::Owned& owned = created_[byPlace_[k]];
    if (I* target = owned.*role) CallRole(target, method, owned.type, callback);
  }
}

void Container::Initialize() {
  if (initialized_) return;
  // Set before the calls, so an Initialize callback that calls back in here does not start a
  // second round.
  initialized_ = true;
  RunRole(&detail::Owned::initializable, &IInitializable::Initialize, "Initialize");
}

void Container::Tick() { RunRole(&detail::Owned::tickable, &ITickable::Tick, "Tick"); }

void Container::LateTick() { RunRole(&detail::Owned::lateTickable, &ILateTickable::LateTick, "LateTick"); }

void Container::FixedTick() { RunRole(&detail::Owned::fixedTickable, &IFixedTickable::FixedTick, "FixedTick"); }

void Container::Dispose() {
  if (state_ != State::Open) return;
  // From here on Create throws, so created_ does not grow under the loops below, and a nested
  // Dispose returns at the check above.
  state_ = State::Disposing;
  // The passes stay separate so that Dispose callbacks run while the created services still exist,
  // and tasks are killed before any owner is destroyed. Each pass runs backward: objects created
  // as A, B are handled as B, A.
  for (std::size_t i = created_.size(); i-- > 0;) {
    if (IDisposable* disposable = created_[i].disposable) {
      CallRole(disposable, &IDisposable::Dispose, created_[i].type, "Dispose");
    }
  }
  for (std::size_t i = created_.size(); i-- > 0;) {
    if (AsyncOwner* owner = created_[i].asyncOwner) owner->KillTasks();
  }
  for (std::size_t i = created_.size(); i-- > 0;) created_[i].destroy(created_[i].object);
  created_.clear();
  byPlace_.clear();
  while (!installers_.empty()) installers_.pop_back();
  state_ = State::Disposed;
}

}  // namespace engine::di
