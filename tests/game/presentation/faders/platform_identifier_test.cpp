/*
 * Checks that injecting platform settings sets the identifier's object active or inactive by
 * whether its mask holds the current platform, and that a disabled identifier changes nothing.
 * Each row builds a fresh object, so no state carries over between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/base/settings/platform_settings.h"
#include "game/presentation/faders/platform_identifier.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

using PlatformIdentifierTest = core_test::CoreTest;

TEST_F(PlatformIdentifierTest, PlatformIdentifiersSwitchTheirTargetWhenInjected) {
  struct Case {
    const char* platform;
    Platforms mask;
    bool enabled;
    bool active;
  };
  const Case cases[] = {
      {"Mobile", Platforms::PC, true, false},
      {"Mobile", Platforms::Mobile | Platforms::PC, true, true},
      {"PC", Platforms::Mobile | Platforms::PC, true, true},
      {"PC", Platforms::Mobile, true, false},
      {"Mobile", Platforms::PC, false, true},  // a disabled identifier leaves its object alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + engine::EnumName(c.mask) + (c.enabled ? "" : " disabled"));
    engine::GameObject& go = Engine().GetWorld().CreateGameObject("Switched");
    auto& identifier = go.AddComponent<GOPlatfotmIdentifier>();
    identifier.SetEnabled(c.enabled);
    // The mask and the enabled flag must be in place before Construct, which decides by them: a PC
    // mask on Mobile shares no bit with the platform, so the object goes inactive, while Mobile |
    // PC keeps it active.
    ReadFields(identifier, {{"_platform", static_cast<int>(c.mask)}});
    identifier.Construct(Asset<PlatformSettings>(c.platform));
    EXPECT_EQ(go.ActiveSelf(), c.active);
  }
  PlatformSettings& pc = Asset<PlatformSettings>("PC");
  EXPECT_TRUE(pc.IsPC());
  EXPECT_FALSE(pc.IsMobile());
  EXPECT_EQ(pc.GetCurrentPlatform(), Platforms::PC);
  EXPECT_TRUE(Asset<PlatformSettings>("Mobile").IsMobile());
}

}  // namespace
}  // namespace game
