#pragma once
// UniqueId: the stable text id of a placed scene object, kept in the scene
// file, so that saved data can name the object across runs and scene loads.
// Content gives every placed object its own id; the component never makes one.
#include <string>

#include "engine/scene/component.h"

namespace engine {

class UniqueId : public Component {
public:
  const std::string& Id() const { return id_; }

  template <class V>
  void Fields(V& v) {
    v("_id", id_);
  }

private:
  std::string id_;
};

}  // namespace engine
