#pragma once
// The travel map: one icon per location, the contract of the selector that
// reports icon clicks (SceneSelector, scene_selector.h) and the switch that makes
// icons available.
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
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

}  // namespace game
