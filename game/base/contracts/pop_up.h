#pragma once
// A timed pop-up text, for services below the interface that show one.
#include <string>

#include "engine/async/task.h"

namespace game {

class IPopUp {
public:
  virtual ~IPopUp() = default;
  // Shows the localised `term` for the pop-up's usual time.
  virtual engine::Task<> Animate(std::string term) = 0;
};

}  // namespace game
