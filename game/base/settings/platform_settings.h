#pragma once
// Which platform the build behaves as. Mobile unless the asset forces another.
#include "engine/scene/asset.h"
#include "game/base/settings/game_enums.h"

namespace game {

class PlatformSettings : public engine::Asset {
public:
  static constexpr Platforms DEFAULT_PLATFORM = Platforms::Mobile;

  Platforms GetCurrentPlatform() const { return _isForcedPlatform ? _forcedPlatform : DEFAULT_PLATFORM; }
  bool IsMobile() const { return !_isForcedPlatform || _forcedPlatform == Platforms::Mobile; }
  bool IsPC() const { return _isForcedPlatform && _forcedPlatform == Platforms::PC; }
  bool IsConsole() const { return _isForcedPlatform && _forcedPlatform == Platforms::Console; }
  // A built game never runs inside the editor.
  bool IsEditor() const { return false; }

  template <class V>
  void Fields(V& v) {
    v("_editorPlatform", _editorPlatform);
    v("_isForcedPlatform", _isForcedPlatform);
    v("_forcedPlatform", _forcedPlatform);
  }

private:
  Platforms _editorPlatform = DEFAULT_PLATFORM;  // only the editor imitates it
  bool _isForcedPlatform = false;
  Platforms _forcedPlatform = DEFAULT_PLATFORM;
};

}  // namespace game
