/*
 * Turns one contact record into interaction results by matching its tags against a material's
 * interaction sets. Sets are tried in list order and share one buffer and one running count, so
 * earlier sets have first claim on the space. Preloading walks the same sets but ignores their
 * filters.
 */
#include "game/collision/thudra_material.h"

namespace game {

bool ThudraMaterialInteractionSet::TagMaskFilter::CompareTagMask(const ThudraTagMask& mask) const {
  if (ExactMatch) return TagMask.Value() == mask.Value();
  // With filter bits 0110, a mask of 0100 shares one bit and passes, while 1001 gives 0 and fails.
  return (static_cast<std::uint32_t>(TagMask.Value()) & static_cast<std::uint32_t>(mask.Value())) != 0;
}

void ThudraMaterialInteractionSet::Preload() {
  for (auto& interaction : _interactions)
    if (ThudraInteractionBase* i = interaction.Get()) i->Preload();
}

int ThudraMaterial::GetInteractionResultsNonAlloc(const InteractionData& record, std::span<IInteractionResult*> results) {
  const ThudraTagMask& mask = record.TagMask ? *record.TagMask : _fallbackTagMask;
  int count = 0;
  for (const ThudraMaterialInteractionSet& set : _interactionSets) {
    if (count >= static_cast<int>(results.size())) break;
    if (set.CompareTagMaskFilters(mask)) populateCollisionResultsForInteractionSet(set, record, results, count);
  }
  return count;
}

void ThudraMaterial::populateCollisionResultsForInteractionSet(const ThudraMaterialInteractionSet& set,
                                                               const InteractionData& record,
                                                               std::span<IInteractionResult*> results, int& count) {
  for (const auto& entry : set._interactions) {
    if (count >= static_cast<int>(results.size())) return;
    ThudraInteractionBase* interaction = entry.Get();
    if (!interaction) continue;
    IInteractionResult* result = interaction->GetInteractionResult(record);
    if (!result) continue;
    // Only a valid result advances count, so the filled part of the buffer has no gaps and the
    // next result overwrites nothing.
    if (result->IsValid()) results[static_cast<std::size_t>(count++)] = result;
    else result->Dispose();
  }
}

void ThudraMaterial::Preload() {
  for (ThudraMaterialInteractionSet& set : _interactionSets) set.Preload();
}

}  // namespace game
