#pragma once
// A readable note (or anything that takes the screen as one does): it tells
// when it opens and when it closes.
#include "engine/core/event.h"

namespace game {

class INote {
public:
  virtual ~INote() = default;
  virtual engine::Event<>& NoteStart() = 0;
  virtual engine::Event<>& NoteEnd() = 0;
};

}  // namespace game
