#pragma once
// PlatformIdentifier: a scene component whose target exists only on some
// platforms. When the scene container injects it, and only if it is enabled
// then, it switches its target on or off by whether the current platform is in
// its mask. It does nothing when its scene starts.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/settings/platform_settings.h"

namespace game {

class PlatformIdentifier : public engine::Component {
public:
  void Construct(PlatformSettings& settings);

  // Mobile when no settings are known, else the settings' current platform.
  Platforms GetPlatform() const;
  bool CheckPlatformIdentity(Platforms currentPlatform) const { return Overlaps(currentPlatform, _platform); }
  virtual void SwitchAvailable(bool value) = 0;

  template <class V>
  void Fields(V& v) {
    v("_platform", _platform);
  }

private:
  Platforms _platform = Platforms::Mobile;
  PlatformSettings* _platformSettings = nullptr;
};

// Enables or disables one component.
class MBPlatfotmIdentifier : public PlatformIdentifier {
public:
  void SwitchAvailable(bool value) override;
  template <class V>
  void Fields(V& v) {
    PlatformIdentifier::Fields(v);
    v("_mb", _mb);
  }

private:
  engine::Ref<engine::Component> _mb;
};

// Activates or deactivates its own object.
class GOPlatfotmIdentifier : public PlatformIdentifier {
public:
  void SwitchAvailable(bool value) override;
};

}  // namespace game
