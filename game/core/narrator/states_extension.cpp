/*
 * Copies three of the phrase flags into a Serialize record for saving and back on loading; the
 * others never reach the file.
 */
#include "game/core/narrator/states_extension.h"

#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"

namespace game {

StatesExtension::StatesExtension() : JsonSerialize(StringKeys::ProgressFolder) {}

bool StatesExtension::Save() {
  return JsonSerialize::Save(Wrapper<Serialize>(Serialize{AdsPhraseReady, AdsPhrasePlayed, LastLifePlayed}),
                             StringKeys::StatesExtensionKey);
}

bool StatesExtension::TryLoad() {
  auto data = Load<Wrapper<Serialize>>(StringKeys::StatesExtensionKey);
  // Without a file the defaults are assigned, so no flag from an earlier run survives a failed
  // load.
  Serialize state = data ? data->Data : Serialize{};
  AdsPhraseReady = state.AdsPhraseReady;
  AdsPhrasePlayed = state.AdsPhrasePlayed;
  LastLifePlayed = state.LastLifePlayed;
  return data.has_value();
}

// AdsPhrasePlayed is left as it is, so a later Save still writes it.
void StatesExtension::Clear() {
  AdsPhraseReady = false;
  LastLifePlayed = false;
  PauseWaitReady = false;
  PauseWaitPlayed = false;
  LongTimeReady = false;
  LongTimePlayed = false;
}

}  // namespace game
