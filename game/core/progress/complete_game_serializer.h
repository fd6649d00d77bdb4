#pragma once
// CompleteGameSerializer: the difficulties on which the episode was completed,
// by name, in the order first completed ("CompleteGame", kept across runs).
// Names this build does not know are kept as read; they match no difficulty.
#include <string>
#include <vector>

#include "game/base/serialization/json_serialize.h"
#include "game/base/settings/game_enums.h"

namespace game {

class CompleteGameSerializer : public JsonSerialize {
public:
  // Reads the list; a missing or damaged file leaves it empty.
  CompleteGameSerializer();

  // Appends and writes the list when the difficulty is not listed yet.
  void SaveDifficulty(Difficulty difficulty);
  bool IsComplete(Difficulty difficulty) const;
  const std::vector<std::string>& States() const { return _states; }

private:
  std::vector<std::string> _states;
};

}  // namespace game
