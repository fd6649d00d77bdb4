/*
 * Registers the fader and platform switch components with the type registry, together with the
 * methods that can be called by name.
 */
#include "game/presentation/faders/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/colorizable_canvas_fader.h"
#include "game/presentation/faders/hide_panel.h"
#include "game/presentation/faders/platform_switches.h"
#include "game/presentation/faders/switch_black_screen.h"
#include "game/presentation/faders/temporary_fader.h"

namespace game {

void RegisterPresentationFaderTypes(engine::TypeRegistry& types) {
  types.Component<CanvasFader, BaseAnimation>();
  types.Component<ColorizableCanvasFader, CanvasFader>();
  types.Component<TemporaryFader>();
  // The string is the lookup name and is independent of the C++ identifier: renaming the method
  // must leave the string alone, or callers that use the name no longer find it.
  types.Method<TemporaryFader>("TemporaryFade", &TemporaryFader::TemporaryFade);
  types.Component<SwitchBlackScreen>();
  types.Method<SwitchBlackScreen>("Enable", &SwitchBlackScreen::Enable);
  types.Method<SwitchBlackScreen>("Disable", &SwitchBlackScreen::Disable);
  types.Component<HidePanel>();
  types.Method<HidePanel>("DeActive", &HidePanel::DeActive);
}

// Each entry names PlatformIdentifier as its base without registering it here, which is why the
// core's types have to come first.
void RegisterPlatformSwitchTypes(engine::TypeRegistry& types) {
  types.Component<CanvasGroupSwitchPI, PlatformIdentifier>();
  types.Component<AnchorsSwitchPI, PlatformIdentifier>();
  types.Component<LocalizeSwitchPI, PlatformIdentifier>();
}

}  // namespace game
