#pragma once
// Relays the opening and closing of the scene's readable notes.
#include "engine/core/event.h"

namespace game {

class OpenNotes {
public:
  void NoteOpened() { OnNoteOpened.Raise(); }
  void NoteClosed() { OnNoteClosed.Raise(); }

  engine::Event<> OnNoteOpened;
  engine::Event<> OnNoteClosed;
};

}  // namespace game
