#pragma once
// The two files of the hints model.
//
// HintsSerializer ("GameProgress/Hints"): one record per state of the table, in
// table order (Id, Scene, Done, Visualization). It also builds tables: a fresh
// one from the definitions (CreateHints) and one from the run file (TryLoad),
// both with the unlocked parts of the unlock file and their links resolved.
// HintsOpeningSerializer ("Hints/Hints"): the unlocked parts of every hint
// (Id, then Opening), kept apart from the run.
#include <span>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "game/base/serialization/json_serialize.h"
#include "game/core/progress/items_tracking.h"
#include "game/ui/hints/hint_state.h"

namespace game {

// A table of hint states by id, in journal order.
using HintsMap = engine::OrderedMap<std::string, LinksHintStatePtr>;

struct HintSerializationData {
  std::string Id;
  HintOpening Opening;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Opening", Opening);
  }
};

class HintsOpeningSerializer : public JsonSerialize {
public:
  static constexpr const char* Key = "Hints";
  HintsOpeningSerializer() : JsonSerialize("Hints") {}

  bool Save(const std::vector<HintSerializationData>& data) const;
  // The openings by id; empty for a missing or damaged file.
  engine::OrderedMap<std::string, HintOpening> Load() const;
};

class HintsSerializer : public JsonSerialize {
public:
  static constexpr const char* Key = "Hints";

  struct HintSerialize {
    std::string Id;
    std::string Scene;
    bool Done = false;
    VisualizationType Visualization = VisualizationType::Visible;

    template <class V>
    void Fields(V& v) {
      v("Id", Id);
      v("Scene", Scene);
      v("Done", Done);
      v("Visualization", Visualization);
    }
  };

  using Inject = engine::di::Ctor<ItemsTracking&, HintDataSet&>;
  HintsSerializer(ItemsTracking& tracking, HintDataSet& dataSet);

  // A fresh table of the definitions: each hint in the scene of its tracked
  // item (else its default scene), with its unlocked parts.
  HintsMap CreateHints(std::span<const HintData* const> hints) const;
  // The table of the run file; false (the table empty) for a missing file, no
  // record, or a record whose id has no definition.
  bool TryLoad(HintsMap& hints) const;
  // The run file's records; none for a missing or damaged file.
  std::vector<HintSerialize> Deserialize() const;
  bool Save(const HintsMap& hints) const;
  bool SaveOpening(const std::vector<const IHintState*>& hints) const;

private:
  static HintsMap Link(const engine::OrderedMap<std::string, HintStatePtr>& states);

  HintsOpeningSerializer _openingSerializer;
  ItemsTracking& _tracking;
  HintDataSet& _dataSet;
};

}  // namespace game
