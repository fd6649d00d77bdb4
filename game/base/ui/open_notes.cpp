/*
 * Listens to each non-null note from construction on, keeping the tokens because Dispose needs
 * them to detach handlers that capture this object.
 */
#include "game/base/ui/open_notes.h"

namespace game {

OpenNotes::OpenNotes(std::vector<INote*> notes) {
  for (INote* note : notes) {
    if (!note) continue;
    _notes.push_back({note, note->NoteStart().Subscribe([this] { NoteOpened(); }),
                      note->NoteEnd().Subscribe([this] { NoteClosed(); })});
  }
}

void OpenNotes::Dispose() {
  for (Listening& listening : _notes) {
    listening.note->NoteStart().Unsubscribe(listening.start);
    listening.note->NoteEnd().Unsubscribe(listening.end);
  }
  // Emptied so a second Dispose unsubscribes nothing.
  _notes.clear();
}

}  // namespace game
