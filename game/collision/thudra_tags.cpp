#include "game/collision/thudra_tags.h"

#include <stdexcept>

namespace game {

const std::string& ThudraTagLibrary::GetTagName(int index) const {
  if (index < 0 || index >= TagCount) throw std::out_of_range("tag index " + std::to_string(index) + " is not in 0..31");
  return _tagNames[static_cast<std::size_t>(index)];
}

void ThudraTagLibrary::SetTagName(int index, std::string name) {
  if (index < 0 || index >= TagCount) throw std::out_of_range("tag index " + std::to_string(index) + " is not in 0..31");
  _tagNames[static_cast<std::size_t>(index)] = std::move(name);
}

void ThudraTagLibrary::OnLoaded() {
  if (_tagNames.size() != TagCount)
    throw std::invalid_argument("_tagNames holds " + std::to_string(_tagNames.size()) + " names, not 32");
}

}  // namespace game
