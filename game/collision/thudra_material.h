#pragma once
// Materials of the collision-interaction package. A material carries its own
// tag set (what the other side of a contact reads), a fallback mask for records
// that carry none, and ordered interaction sets: each set's include and exclude
// filters test the record's tags, and every interaction of an accepted set is
// asked for a result. Interactions (sound, decals, particles) are assets too.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/collision/interaction_data.h"
#include "game/collision/interaction_results.h"
#include "game/collision/thudra_tags.h"

namespace game {

class IThudraInteraction {
public:
  virtual ~IThudraInteraction() = default;
  // A result taken from its pool, or null when the record makes none.
  virtual IInteractionResult* GetInteractionResult(const InteractionData& record) = 0;
  // Prepares the pools the interaction uses (otherwise made on first use).
  virtual void Preload() = 0;
};

class ThudraInteractionBase : public engine::Asset, public IThudraInteraction {
protected:
  ThudraInteractionBase() = default;
};

class IThudraMaterial {
public:
  virtual ~IThudraMaterial() = default;
  virtual const ThudraTagMask& MaterialTagsMask() const = 0;
  // Writes the valid results of the record from index 0, never more than the
  // buffer holds, and returns their count.
  virtual int GetInteractionResultsNonAlloc(const InteractionData& record, std::span<IInteractionResult*> results) = 0;
  virtual void Preload() = 0;
};

// A material and its share of the surface at a point (0..1).
struct ThudraMaterialComposition {
  IThudraMaterial* Material = nullptr;
  float CompositionValue = 0;

  ThudraMaterialComposition() = default;
  ThudraMaterialComposition(IThudraMaterial* material, float value) : Material(material), CompositionValue(value) {}
};

class ThudraMaterialBase : public engine::Asset, public IThudraMaterial {
public:
  ThudraTagLibraryBase* TagLibrary() const { return _tagLibrary.Get(); }
  // The material's own tags (not its fallback mask).
  const ThudraTagMask& MaterialTagsMask() const override { return _materialTagsMask; }
  void SetMaterialTagsMask(const ThudraTagMask& mask) { _materialTagsMask = mask; }
  std::array<ThudraMaterialComposition, 1> GetSingleMaterialComposition() { return {{{this, 1.0f}}}; }

  template <class V>
  void Fields(V& v) {
    v("_tagLibrary", _tagLibrary);
    v("_materialTagsMask", _materialTagsMask);
  }

protected:
  ThudraMaterialBase() = default;

private:
  engine::Ref<ThudraTagLibraryBase> _tagLibrary;
  ThudraTagMask _materialTagsMask;
};

class ThudraMaterialInteractionSet {
public:
  struct TagMaskFilter {
    ThudraTagMask TagMask;
    bool ExactMatch = false;

    // Exact: all 32 bits equal. Otherwise: at least one bit in common (so an
    // empty filter accepts nothing).
    bool CompareTagMask(const ThudraTagMask& mask) const;

    template <class V>
    void Fields(V& v) {
      v("TagMask", TagMask);
      v("ExactMatch", ExactMatch);
    }
  };

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  TagMaskFilter& IncludeTagsFilter() { return _includeTagsFilter; }
  TagMaskFilter& ExcludeTagsFilter() { return _excludeTagsFilter; }
  int InteractionCount() const { return static_cast<int>(_interactions.size()); }
  ThudraInteractionBase* operator[](int index) const { return _interactions.at(static_cast<std::size_t>(index)).Get(); }
  engine::Ref<ThudraInteractionBase>& operator[](int index) { return _interactions.at(static_cast<std::size_t>(index)); }
  void AddInteraction(ThudraInteractionBase* interaction) { _interactions.emplace_back(interaction); }
  void RemoveInteraction(int index) { _interactions.erase(_interactions.begin() + index); }
  // The include filter accepts the mask and the exclude filter does not.
  bool CompareTagMaskFilters(const ThudraTagMask& mask) const {
    return _includeTagsFilter.CompareTagMask(mask) && !_excludeTagsFilter.CompareTagMask(mask);
  }
  void Preload();

  template <class V>
  void Fields(V& v) {
    v("_name", _name);
    v("_includeTagsFilter", _includeTagsFilter);
    v("_excludeTagsFilter", _excludeTagsFilter);
    v("_interactions", _interactions);
  }

private:
  friend class ThudraMaterial;
  std::string _name;
  TagMaskFilter _includeTagsFilter;
  TagMaskFilter _excludeTagsFilter;
  std::vector<engine::Ref<ThudraInteractionBase>> _interactions;
};

class ThudraMaterial : public ThudraMaterialBase {
public:
  ThudraMaterial() = default;

  const ThudraTagMask& FallbackTagMask() const { return _fallbackTagMask; }
  void SetFallbackTagMask(const ThudraTagMask& mask) { _fallbackTagMask = mask; }
  int InteractionSetCount() const { return static_cast<int>(_interactionSets.size()); }
  ThudraMaterialInteractionSet& operator[](int index) { return _interactionSets.at(static_cast<std::size_t>(index)); }
  void AddInteractionSet(ThudraMaterialInteractionSet set) { _interactionSets.push_back(std::move(set)); }
  void RemoveInteractionSet(int index) { _interactionSets.erase(_interactionSets.begin() + index); }
  void ClearInteractionSets() { _interactionSets.clear(); }

  // The record's tag mask (or the fallback mask when it has none) picks the
  // sets; their interactions are asked in order until the buffer is full.
  // Invalid results go back to their pools and take no place.
  int GetInteractionResultsNonAlloc(const InteractionData& record, std::span<IInteractionResult*> results) override;
  void Preload() override;

  template <class V>
  void Fields(V& v) {
    ThudraMaterialBase::Fields(v);
    v("_interactionSets", _interactionSets);
    v("_fallbackTagMask", _fallbackTagMask);
  }

private:
  void populateCollisionResultsForInteractionSet(const ThudraMaterialInteractionSet& set, const InteractionData& record,
                                                 std::span<IInteractionResult*> results, int& count);

  std::vector<ThudraMaterialInteractionSet> _interactionSets;
  ThudraTagMask _fallbackTagMask;
};

}  // namespace game
