#pragma once
// EntityData: the identity of an interactable entity (and of its hints): a
// localised name, the icon shown while it is targeted, and a stable id.
#include <string>

#include "engine/localization/localized_string.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace game {

class EntityData : public engine::Asset {
public:
  const engine::localization::LocalizedString& Name() const { return _name; }
  engine::Sprite* InteractionIcon() const { return _interactionIcon.Get(); }
  const std::string& Id() const { return _id; }

  template <class V>
  void Fields(V& v) {
    v("_name", _name);
    v("_interactionIcon", _interactionIcon);
    v("_id", _id);
  }

private:
  engine::localization::LocalizedString _name;
  engine::Ref<engine::Sprite> _interactionIcon;
  std::string _id;
};

}  // namespace game
