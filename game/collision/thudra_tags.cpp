/*
 * Gives range-checked access to a library's 32 tag names, finds a tag's index by its name and
 * turns a tag into a mask with a single bit.
 */
#include "game/collision/thudra_tags.h"

#include <stdexcept>

#include "game/collision/extensions.h"

namespace game {

namespace {
// The slot of tag `index`; throws std::out_of_range outside 0..31.
std::size_t TagSlot(int index) {
  if (index < 0 || index >= ThudraTagLibrary::TagCount)
    throw std::out_of_range("tag index " + std::to_string(index) + " is not in 0..31");
  return static_cast<std::size_t>(index);
}
}  // namespace

const std::string& ThudraTagLibrary::GetTagName(int index) const { return _tagNames[TagSlot(index)]; }

void ThudraTagLibrary::SetTagName(int index, std::string name) { _tagNames[TagSlot(index)] = std::move(name); }

// TagSlot checks an index against the fixed count, not the list's real size, so a list of another
// length has to be refused here.
void ThudraTagLibrary::OnLoaded() {
  if (_tagNames.size() != TagCount)
    throw std::invalid_argument("_tagNames holds " + std::to_string(_tagNames.size()) + " names, not 32");
}

// With duplicate names the lowest index wins; -1 means that no tag has the name.
int ThudraTagLibraryExtensions::IndexOf(const ThudraTagLibraryBase& library, std::string_view tagName) {
  for (int i = 0; i < ThudraTagLibraryConstants::TagCount; ++i)
    if (library.GetTagName(i) == tagName) return i;
  return -1;
}

ThudraTagMask ThudraTag::GetTagMask() const { return ThudraTagMask(Extensions::SetBit(0, _value), _tagLibrary.Get()); }

}  // namespace game
