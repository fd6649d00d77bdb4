#pragma once
// A started scene with the presentation types registered, linear default easing
// (so that fades read plainly at 0.1 s frames), and helpers to build UI objects
// whose components wake only once their fields are set.
#include <functional>
#include <string>

#include "engine/timeline/register_timeline_types.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/base/contracts/input_system.h"
#include "game/base/sounds/sounds_data.h"
#include "game/core/settings/secondary_options.h"
#include "game/presentation/register_presentation_types.h"
#include "tests/game/presentation/presentation_fixture.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/scene_fixture.h"

namespace game::fader_test {

using presentation_test::SetField;

// The options service over nothing: its Opacity is the test's to set.
struct Options {
  testing_support::FakeInputSystem input;
  SoundsData sounds;
  SecondaryOptions options{input, sounds};
};

class FaderFixture : public testing_support::SceneFixture {
public:
  explicit FaderFixture(const std::function<void(const testing_support::TempDir&)>& files = {})
      : SceneFixture(files) {
    engine::RegisterTimelineTypes(engine_->Types());
    RegisterPresentationTypes(engine_->Types());
    engine::Tweens::SetDefaultEase(engine::Ease::Linear);
  }

  // An object that stays asleep until Wake(): add components, set their fields, then wake it.
  engine::GameObject& Asleep(const std::string& name) {
    engine::GameObject& go = Make(name).gameObject();
    go.SetActive(false);
    return go;
  }
  static void Wake(engine::GameObject& go) { go.SetActive(true); }

  engine::ui::CanvasGroup& Group(float alpha, const std::string& name = "Group") {
    auto& group = Make(name).gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
  }
};

}  // namespace game::fader_test
