#pragma once
// Nickname billboards: the nickname the player enters in a text-entry panel
// chooses the logo material of the billboards.
//
//   StreamersCollection: the nicknames' materials; keys compare without ASCII
//   case (other letters compare as they are), and the default material.
//   BillboardsLogo: the current nickname, raised on change, and its logo.
//   BillboardChanger: the accepted text of an InputInteraction becomes the
//   nickname.
//   BillboardsSetter: applies the nickname to the billboards when made (unless it
//   is empty) and on every change: a known nickname's material and no text, or
//   the default material and the nickname as text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/render/material.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/world/billboard.h"
#include "game/world/interactions/modal_interactions.h"

namespace game {

class StreamersCollection : public engine::Asset {
public:
  engine::Material* DefaultMaterial() const { return _defaultMaterial.Get(); }
  // Null when the nickname has no material.
  engine::Material* TryGetMaterialBy(std::string_view nickname) const;
  // Rebuilds the table with lower-cased keys; a later key equal to an earlier
  // one without case replaces it.
  bool ValidateInput();

  template <class V>
  void Fields(V& v) {
    v("_streamers", _streamers);
    v("DefaultMaterial", _defaultMaterial);
  }

  static std::string ToLowerAscii(std::string_view text);

protected:
  void OnLoaded() override { ValidateInput(); }

private:
  engine::OrderedMap<std::string, engine::Ref<engine::Material>> _streamers;
  engine::Ref<engine::Material> _defaultMaterial;
};

class BillboardsLogo {
public:
  using Inject = engine::di::Ctor<StreamersCollection&>;
  explicit BillboardsLogo(StreamersCollection& collection) : _collection(collection) {}

  const std::string& Nickname() const { return _nickname; }
  engine::Event<> OnNicknameChanged;
  void SetNickname(const std::string& nickname) {
    _nickname = nickname;
    OnNicknameChanged.Raise();
  }
  engine::Material* DefaultMaterial() const { return _collection.DefaultMaterial(); }
  bool TryGetLogoByNickname(engine::Material*& material) const {
    material = _collection.TryGetMaterialBy(_nickname);
    return material != nullptr;
  }

private:
  StreamersCollection& _collection;
  std::string _nickname;
};

class BillboardChanger : public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<engine::di::IDisposable>;
  using Inject = engine::di::Ctor<BillboardsLogo&, InputInteraction&>;
  BillboardChanger(BillboardsLogo& logo, InputInteraction& input) : _input(&input) {
    _token = input.OnApplyInput.Subscribe([&logo](const std::string& text) { logo.SetNickname(text); });
  }
  void Dispose() override {
    if (InputInteraction* input = _input.Get()) input->OnApplyInput.Unsubscribe(_token);
    _input = nullptr;
  }

private:
  engine::Ref<InputInteraction> _input;
  engine::EventToken _token{};
};

class BillboardsSetter : public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<engine::di::IDisposable>;
  using Inject = engine::di::Ctor<BillboardsLogo&, std::vector<Billboard*>>;
  BillboardsSetter(BillboardsLogo& logo, std::vector<Billboard*> billboards);
  void Dispose() override;

private:
  void Apply();

  BillboardsLogo& _logo;
  std::vector<engine::Ref<Billboard>> _billboards;
  engine::EventToken _token{};
  bool _subscribed = false;
};

}  // namespace game
