#include "game/devtools/billboards.h"

namespace game {

std::string StreamersCollection::ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

engine::Material* StreamersCollection::TryGetMaterialBy(std::string_view nickname) const {
  const engine::Ref<engine::Material>* material = _streamers.TryGet(ToLowerAscii(nickname));
  return material ? material->Get() : nullptr;
}

bool StreamersCollection::ValidateInput() {
  engine::OrderedMap<std::string, engine::Ref<engine::Material>> lowered;
  for (const auto& [nickname, material] : _streamers) lowered.Set(ToLowerAscii(nickname), material);
  _streamers = std::move(lowered);
  return true;
}

}  // namespace game
