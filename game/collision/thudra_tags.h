#pragma once
// Tags of the collision-interaction package: a library names up to 32 tags and
// a tag mask is a 32-bit set of them. The library only names the bits; masks
// compare by value alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace game {

struct ThudraTagLibraryConstants {
  static constexpr int TagCount = 32;
};

class ThudraTagLibraryBase : public engine::Asset {
public:
  // The name of tag `index` (0..31); throws std::out_of_range outside.
  virtual const std::string& GetTagName(int index) const = 0;
  virtual void SetTagName(int index, std::string name) = 0;

protected:
  ThudraTagLibraryBase() = default;
};

class ThudraTagLibrary : public ThudraTagLibraryBase {
public:
  static constexpr int TagCount = ThudraTagLibraryConstants::TagCount;
  const std::string& GetTagName(int index) const override;
  void SetTagName(int index, std::string name) override;

  template <class V>
  void Fields(V& v) {
    v("_tagNames", _tagNames);
  }
  // Content must name exactly 32 tags (empty names allowed).
  void OnLoaded() override;

private:
  std::vector<std::string> _tagNames = std::vector<std::string>(TagCount);
};

struct ThudraTagLibraryExtensions {
  // The first index 0..31 whose name is exactly `tagName`, else -1.
  static int IndexOf(const ThudraTagLibraryBase& library, std::string_view tagName);
};

struct ThudraTagMask {
  int _value = 0;
  engine::Ref<ThudraTagLibraryBase> _tagLibrary;

  ThudraTagMask() = default;
  ThudraTagMask(int value, ThudraTagLibraryBase* library) : _value(value), _tagLibrary(library) {}
  int Value() const { return _value; }
  ThudraTagLibraryBase* TagLibrary() const { return _tagLibrary.Get(); }
  bool operator==(const ThudraTagMask& other) const { return _value == other._value; }

  template <class V>
  void Fields(V& v) {
    v("_value", _value);
    v("_tagLibrary", _tagLibrary);
  }
};

// One tag: its index in the library that names it.
struct ThudraTag {
  int _value = 0;
  engine::Ref<ThudraTagLibraryBase> _tagLibrary;

  ThudraTag() = default;
  ThudraTag(int value, ThudraTagLibraryBase* library) : _value(value), _tagLibrary(library) {}
  int Value() const { return _value; }
  // The mask of this tag alone (the index taken modulo 32), with the same library.
  ThudraTagMask GetTagMask() const;

  template <class V>
  void Fields(V& v) {
    v("_value", _value);
    v("_tagLibrary", _tagLibrary);
  }
};

}  // namespace game
