#pragma once
// Materials of the collision-interaction package. A material carries its own
// tag set (what the other side of a contact reads) and a fallback mask for
// records that carry none. Its interaction sets are the package's own.
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/collision/thudra_tags.h"

namespace game {

class ThudraMaterialBase : public engine::Asset {
public:
  ThudraTagLibraryBase* TagLibrary() const { return _tagLibrary.Get(); }
  // The material's own tags (not its fallback mask).
  const ThudraTagMask& MaterialTagsMask() const { return _materialTagsMask; }
  void SetMaterialTagsMask(const ThudraTagMask& mask) { _materialTagsMask = mask; }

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

class ThudraMaterial : public ThudraMaterialBase {
public:
  const ThudraTagMask& FallbackTagMask() const { return _fallbackTagMask; }

  template <class V>
  void Fields(V& v) {
    ThudraMaterialBase::Fields(v);
    v("_fallbackTagMask", _fallbackTagMask);
  }

private:
  ThudraTagMask _fallbackTagMask;
};

}  // namespace game
