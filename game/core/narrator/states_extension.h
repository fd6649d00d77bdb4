#pragma once
// StatesExtension: which narrator phrases are due and which were played. The
// ads and last-life flags are saved with the run ("StatesExtension"); the
// pause-wait and long-time flags live in memory only. Clear resets six of the
// seven flags: a played ads phrase stays played while the application runs.
// Its scene side, StatesExtension::Phrases, decides when each phrase is tried.
#include "engine/di/inject.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"

namespace game {

class StatesExtension : public JsonSerialize, public IProgressSerializer {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;

  // The saved record, members in file order.
  struct Serialize {
    bool AdsPhraseReady = false;
    bool AdsPhrasePlayed = false;
    bool LastLifePlayed = false;
    template <class V>
    void Fields(V& v) {
      v("AdsPhraseReady", AdsPhraseReady);
      v("AdsPhrasePlayed", AdsPhrasePlayed);
      v("LastLifePlayed", LastLifePlayed);
    }
  };

  class Phrases;

  StatesExtension();

  bool AdsPhraseReady = false;
  bool AdsPhrasePlayed = false;
  bool LastLifePlayed = false;
  bool PauseWaitReady = false;
  bool PauseWaitPlayed = false;
  bool LongTimeReady = false;
  bool LongTimePlayed = false;

  bool Save() override;
  // False, with the three saved flags cleared, when the file is missing or damaged.
  bool TryLoad() override;
  void Clear() override;
};

}  // namespace game
