#pragma once
// The travel map: one icon per location, the contract of the selector that
// reports icon clicks (SceneSelector, scene_selector.h) and the switch that makes
// icons available.
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/scenes/scene_args.h"

namespace game {

class SceneTransfer;

enum class SelectResult { Available = 0, Unavailable = 1 };
ENGINE_ENUM(SelectResult, Available, Unavailable)

enum class IconSwitchMode { Default = 0, RewriteAll = 1 };
ENGINE_ENUM(IconSwitchMode, Default, RewriteAll)

class SceneIcon : public engine::Component {
public:
  const SceneArgs& Args() const { return _sceneArgs; }
  void SetArgs(SceneArgs args) { _sceneArgs = std::move(args); }
  bool IsAvailable() const { return _isAvailable; }
  void SetAvailable(bool available) { _isAvailable = available; }
  // The icon of the location the player is in.
  bool IsHighlighted() const { return _isHighlighted; }
  void SetHighlighted(bool highlighted) { _isHighlighted = highlighted; }

  // The player clicks the icon.
  void Click() { OnClick.Raise(*this); }
  engine::Event<SceneIcon&> OnClick;

  template <class V>
  void Fields(V& v) {
    v("_sceneArgs", _sceneArgs);
    v("_isAvailable", _isAvailable);
  }

private:
  SceneArgs _sceneArgs;
  bool _isAvailable = false;
  bool _isHighlighted = false;
};

template <class T>
class ISelector {
public:
  virtual ~ISelector() = default;
  virtual engine::Event<T&, SelectResult>& OnSelect() = 0;
};

class SceneIconSwitcher : public engine::Component {
public:
  void Construct(SceneTransfer& transfer);
  // RewriteAll first makes every icon unavailable. Then each listed location's
  // icon becomes `isEnable`, except the current scene's, which is highlighted
  // and unavailable.
  void UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable, IconSwitchMode mode);

  template <class V>
  void Fields(V& v) {
    v("_icons", _icons);
  }

private:
  std::vector<engine::Ref<SceneIcon>> _icons;
  SceneTransfer* _transfer = nullptr;
};

}  // namespace game
