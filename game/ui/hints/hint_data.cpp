/*
 * Resolves the journal definitions' references into plain pointers and ids, leaving out absent
 * hints.
 */
#include "game/ui/hints/hint_data.h"

namespace game {

namespace {
// Keeps the order and any duplicates; the pointers are not owned by the caller.
std::vector<const HintData*> Present(const std::vector<engine::Ref<HintData>>& refs) {
  std::vector<const HintData*> hints;
  for (const engine::Ref<HintData>& ref : refs)
    if (const HintData* hint = ref.Get()) hints.push_back(hint);
  return hints;
}
}  // namespace

const std::string& HintData::Id() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  const EntityData* data = _entityData.Get();
  return data ? data->Id() : none;
}

std::vector<const HintData*> HintData::GetHints() const { return Present(_hints); }

std::vector<std::string> HintData::GetLinksKeys() const {
  std::vector<std::string> keys;
  // A hint without an entity adds an empty key, so keys line up with GetHints.
  for (const HintData* hint : GetHints()) keys.push_back(hint->Id());
  return keys;
}

std::vector<const HintData*> HintDataSet::GetHints() const { return Present(_hints); }

}  // namespace game
