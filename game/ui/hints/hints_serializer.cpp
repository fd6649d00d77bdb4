/*
 * Converts the hint table to and from its saved records. Building a table takes two passes: first
 * a HintState is made for each hint, with its unlocked parts from the opening file, then Link
 * joins the states through their link keys. Links are not saved; they come from the definitions
 * each time.
 */
#include "game/ui/hints/hints_serializer.h"

#include "engine/core/log.h"
#include "game/base/serialization/wrapper.h"

namespace game {

bool HintsOpeningSerializer::Save(const std::vector<HintSerializationData>& data) const {
  return JsonSerialize::Save(Wrapper<std::vector<HintSerializationData>>(data), Key);
}

engine::OrderedMap<std::string, HintOpening> HintsOpeningSerializer::Load() const {
  engine::OrderedMap<std::string, HintOpening> openings;
  auto data = JsonSerialize::Load<Wrapper<std::vector<HintSerializationData>>>(Key);
  if (!data) return openings;
  for (const HintSerializationData& entry : data->Data) openings.Set(entry.Id, entry.Opening);
  return openings;
}

HintsSerializer::HintsSerializer(ItemsTracking& tracking, HintDataSet& dataSet)
    : JsonSerialize("GameProgress"), _tracking(tracking), _dataSet(dataSet) {}

// Needs the full set of states, since a hint may link to one that comes later. Links share the
// state objects of the table itself, so completing a hint is seen by the hints that link to it. A
// key without a state is skipped: links to B and C with only B present give a list of B alone.
HintsMap HintsSerializer::Link(const engine::OrderedMap<std::string, HintStatePtr>& states) {
  HintsMap table;
  for (const auto& [id, state] : states) {
    std::vector<HintStatePtr> links;
    for (const std::string& key : state->GetLinksKeys())
      if (const HintStatePtr* link = states.TryGet(key)) links.push_back(*link);
    table.Set(id, std::make_shared<LinksHintState>(state, std::move(links)));
  }
  return table;
}

HintsMap HintsSerializer::CreateHints(std::span<const HintData* const> hints) const {
  const auto openings = _openingSerializer.Load();
  engine::OrderedMap<std::string, HintStatePtr> states;
  for (const HintData* hint : hints) {
    std::string scene;
    // The tracked scene wins; the definition's default is used only when the tracker knows no
    // scene for the item.
    if (!_tracking.TryGetSceneFor(hint->Id(), scene)) scene = hint->DefaultScene();
    const HintOpening* opening = openings.TryGet(hint->Id());
    states.Set(hint->Id(), std::make_shared<HintState>(*hint, opening ? *opening : HintOpening{}, scene));
  }
  return Link(states);
}

bool HintsSerializer::TryLoad(HintsMap& hints) const {
  // Emptied first and filled only after every record has resolved, so a failed load leaves no
  // partial table.
  hints = HintsMap{};
  const auto openings = _openingSerializer.Load();
  engine::OrderedMap<std::string, const HintData*> definitions;
  // When two definitions share an id, the first one is kept.
  for (const HintData* hint : _dataSet.GetHints())
    if (!definitions.contains(hint->Id())) definitions.Set(hint->Id(), hint);
  engine::OrderedMap<std::string, HintStatePtr> states;
  for (const HintSerialize& record : Deserialize()) {
    const HintOpening* opening = openings.TryGet(record.Id);
    const HintData* const* definition = definitions.TryGet(record.Id);
    // One unknown id rejects the whole file, not just its record.
    if (!definition) {
      engine::Log::Info("Cant get hint data by Id: " + record.Id);
      return false;
    }
    states.Set(record.Id, std::make_shared<HintState>(**definition, opening ? *opening : HintOpening{}, record.Scene,
                                                      record.Done, record.Visualization));
  }
  hints = Link(states);
  // A file without records counts as a failed load, which makes HintsSystem build a fresh table.
  return !hints.empty();
}

std::vector<HintsSerializer::HintSerialize> HintsSerializer::Deserialize() const {
  auto data = JsonSerialize::Load<Wrapper<std::vector<HintSerialize>>>(Key);
  return data ? std::move(data->Data) : std::vector<HintSerialize>{};
}

bool HintsSerializer::Save(const HintsMap& hints) const {
  std::vector<HintSerialize> records;
  // Done is read from the inner state because LinksHintState does not expose it.
  for (const auto& [id, entry] : hints)
    records.push_back({entry->Id(), entry->ScenePath(), entry->GetHintState()->Done(), entry->VisualizationType()});
  return JsonSerialize::Save(Wrapper<std::vector<HintSerialize>>(std::move(records)), Key);
}

bool HintsSerializer::SaveOpening(const std::vector<const IHintState*>& hints) const {
  std::vector<HintSerializationData> data;
  for (const IHintState* hint : hints) data.push_back({hint->Id(), hint->Opening()});
  return _openingSerializer.Save(data);
}

}  // namespace game
