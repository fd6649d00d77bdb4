#pragma once
// OpenNotes: relays the opening and closing of the scene's readable notes (every
// INote bound in the scene) to the pause and the page changer.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/note.h"

namespace game {

class OpenNotes : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<INote*>>;
  explicit OpenNotes(std::vector<INote*> notes = {});

  void Dispose() override;
  void NoteOpened() { OnNoteOpened.Raise(); }
  void NoteClosed() { OnNoteClosed.Raise(); }

  engine::Event<> OnNoteOpened;
  engine::Event<> OnNoteClosed;

private:
  struct Listening {
    INote* note;
    engine::EventToken start, end;
  };
  std::vector<Listening> _notes;
};

}  // namespace game
