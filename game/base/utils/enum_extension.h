#pragma once
// Attributes attached to enumeration members. A table is declared by
// specialising EnumAttributeTable<Attribute, Enum>::Entries(); a member may
// carry several attributes of a type and the last one counts.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/type_id.h"

namespace game {

template <class A, class E>
struct EnumAttributeTable {
  static std::vector<std::pair<E, A>> Entries() { return {}; }
};

class EnumExtension {
public:
  template <class A, class E>
  static bool TryGetAttribute(E value, A& result) {
    bool found = false;
    for (const auto& [member, attribute] : EnumAttributeTable<A, E>::Entries())
      if (member == value) {
        result = attribute;
        found = true;
      }
    return found;
  }

  // Throws std::domain_error "<member> doesn't have <Attribute> attribute" when there is none.
  template <class A, class E>
  static A GetAttribute(E value) {
    A result{};
    if (!TryGetAttribute(value, result))
      throw std::domain_error(engine::EnumName(value) + " doesn't have " + std::string(engine::TypeName<A>()) + " attribute");
    return result;
  }
};

}  // namespace game
