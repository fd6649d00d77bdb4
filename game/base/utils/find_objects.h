#pragma once
// Developer tool: logs "Finded {0}" for every scene object carrying a component
// of the named type.
#include <string>

#include "engine/scene/component.h"

namespace game {

class FindObjects : public engine::Component {
public:
  void PrintAll();
  template <class V>
  void Fields(V& v) {
    v("_type", _type);
  }

private:
  std::string _type;
};

}  // namespace game
