#pragma once
// The contracts of the owners of run-progress files. An owner derives from
// IProgressSerializer only: it already is an IClearable.
namespace game {

class IClearable {
public:
  virtual ~IClearable() = default;
  // Forgets the data in memory: back to the state of a new game.
  virtual void Clear() = 0;
};

class IProgressSerializer : public IClearable {
public:
  // Writes the owner's file from memory; false (logged by the store) when the
  // file could not be written, so that nobody reports the run as saved.
  virtual bool Save() = 0;
  // Reads the owner's file into memory. True when the file existed and held a
  // payload; otherwise false, after resetting the data to the new-game state.
  virtual bool TryLoad() = 0;
};

}  // namespace game
