/*
 * Stores the class descriptions built by the header's templates and answers lookups by name, key
 * and runtime type. Registration order matters: a base before its derived classes, a class before
 * its methods. Lookups on a TypeInfo walk its base links, so a derived class finds what its bases
 * registered, and Construct follows the same links in reverse.
 */
#include "engine/scene/type_registry.h"

namespace engine {

void* TypeInfo::CastTo(void* instance, TypeKey target) const {
  // Walks up the base chain with the instance cast along: casts of a base class
  // apply to the base part of the instance.
  void* self = instance;
  for (const TypeInfo* t = this; t; t = t->base) {
    const TypeCast* toBase = nullptr;
    for (const TypeCast& c : t->casts) {
      if (c.target == target) return c.cast(self);
      if (c.kind == CastKind::Base) toBase = &c;
    }
    // A class registered directly under a root such as Component has a Base cast but no base
    // entry, so the walk ends here.
    if (!t->base) break;
    self = toBase->cast(self);
  }
  return nullptr;
}

const TypeCast* TypeInfo::FindCast(std::string_view contractName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const TypeCast& c : t->casts)
      if (c.name == contractName) return &c;
  return nullptr;
}

// The derived class is searched first, so its method hides a base method of the same name.
const TypeMethod* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const TypeMethod& m : t->methods)
      if (m.name == name) return &m;
  return nullptr;
}

bool TypeInfo::IsA(TypeKey target) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const TypeCast& c : t->casts)
      if (c.target == target) return true;
  return false;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info, TypeKey base, bool baseIsRoot) {
  if (byName_.count(info.name)) throw std::logic_error("type registered twice: " + info.name);
  if (!baseIsRoot) {
    auto it = byKey_.find(base);
    if (it == byKey_.end())
      throw std::logic_error("register the base class " + std::string(base.Name()) + " before " + info.name);
    info.base = it->second;
  }
  // Each TypeInfo has its own allocation, so the pointers in the maps and in derived classes stay
  // valid as types_ grows.
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo* added = types_.back().get();
  byName_[added->name] = added;
  byKey_[added->key] = added;
  if (added->rtti) byRtti_[std::type_index(*added->rtti)] = added;
  return *added;
}

void TypeRegistry::AddMethod(TypeKey type, TypeMethod method) {
  auto it = byKey_.find(type);
  if (it == byKey_.end()) throw std::logic_error("register " + std::string(type.Name()) + " before its methods");
  // Method leaves the owner blank; callers need it to cast the instance before the call.
  method.owner = type;
  it->second->methods.push_back(std::move(method));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(TypeKey key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindDynamic(const std::type_info& type) const {
  auto it = byRtti_.find(std::type_index(type));
  return it == byRtti_.end() ? nullptr : it->second;
}

void TypeRegistry::Construct(di::Container& container, void* instance, const TypeInfo& type) const {
  std::vector<const TypeInfo*> chain;
  // The chain is gathered from derived to base and run backwards, each Construct receiving the
  // pointer cast to its own class.
  for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if ((*it)->construct) (*it)->construct(type.CastTo(instance, (*it)->key), container);
}

}  // namespace engine
