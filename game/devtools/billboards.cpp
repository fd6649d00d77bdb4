/*
 * Finds a nickname's logo material and puts it on the billboards. A lookup lower-cases only the
 * nickname asked for, so it relies on ValidateInput having lower-cased the table's keys on
 * loading.
 */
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

BillboardsSetter::BillboardsSetter(BillboardsLogo& logo, std::vector<Billboard*> billboards) : _logo(logo) {
  for (Billboard* billboard : billboards) _billboards.emplace_back(billboard);
  // A nickname set before this object existed raised its event unheard, so it is applied here,
  // after the billboards are collected.
  if (!_logo.Nickname().empty()) Apply();
  _token = _logo.OnNicknameChanged.Subscribe([this] { Apply(); });
  _subscribed = true;
}

void BillboardsSetter::Dispose() {
  if (_subscribed) _logo.OnNicknameChanged.Unsubscribe(_token);
  // Keeps a second Dispose from unsubscribing again.
  _subscribed = false;
}

void BillboardsSetter::Apply() {
  engine::Material* logo = nullptr;
  const bool known = _logo.TryGetLogoByNickname(logo);
  for (const engine::Ref<Billboard>& b : _billboards)
    if (Billboard* billboard = b.Get()) {
      billboard->SetMaterial(known ? logo : _logo.DefaultMaterial());
      // For a known nickname the empty string clears the text an earlier unknown one left behind.
      billboard->SetText(known ? std::string() : _logo.Nickname());
    }
}

}  // namespace game
