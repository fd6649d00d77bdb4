#pragma once
// The travel map: one icon per location, the selector that reports icon clicks
// and the switch that makes icons available.
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/scene_icon.h"
#include "game/ui/scene_icon_switcher.h"

namespace game {

enum class SelectResult { Available = 0, Unavailable = 1 };
ENGINE_ENUM(SelectResult, Available, Unavailable)

template <class T>
class ISelector {
public:
  virtual ~ISelector() = default;
  virtual engine::Event<T&, SelectResult>& OnSelect() = 0;
};

// Reports a click on any of its icons with whether the icon was available.
class SceneSelector : public engine::Component, public ISelector<SceneIcon> {
public:
  using Interfaces = engine::di::Interfaces<ISelector<SceneIcon>>;
  engine::Event<SceneIcon&, SelectResult>& OnSelect() override { return _onSelect; }

  template <class V>
  void Fields(V& v) {
    v("_icons", _icons);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<engine::Ref<SceneIcon>> _icons;
  std::vector<std::pair<engine::Ref<SceneIcon>, engine::EventToken>> _subscriptions;
  engine::Event<SceneIcon&, SelectResult> _onSelect;
};

}  // namespace game
