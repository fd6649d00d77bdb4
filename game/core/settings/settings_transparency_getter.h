#pragma once
// SettingsTransparencyGetter: where the HUD reads its opacity. Once injected it is
// the options' Opacity when the scene has the options service, else the stored
// preference "Opacity" as it was at injection (0.5 when none); 1 before injection.
#include "engine/scene/component.h"
#include "game/core/settings/secondary_options.h"

namespace game {

class SettingsTransparencyGetter : public engine::Component {
public:
  void Construct(SecondaryOptions* options);

  float Opacity() const;

private:
  SecondaryOptions* _options = nullptr;
  float _storedOpacity = 1;  // until injected
};

}  // namespace game
