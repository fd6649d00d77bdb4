/*
 * Checks the alpha that a fade track gives its bound graphic when clips take their value from a
 * number, another graphic, a fader or the settings. Build sets up a scene and a director from a
 * list of clips, and AlphaAt moves that director to a time and evaluates it by hand. The table
 * test repeats this for each case and clears the named objects in between, because they are looked
 * up by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/image.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/core/settings/settings_transparency_getter.h"
#include "game/presentation/timeline/fade_track.h"
#include "tests/game/presentation/presentation_fixture.h"

namespace game::presentation_test {
namespace {

using Utils::Timeline::FadeClip;
using Utils::Timeline::FadeTrack;
using Source = FadeClip::TagetAplhaSetter;

// One clip in a test table, with times in seconds. The defaults give a full alpha and no source
// name, so a case spells out only what it needs.
struct Clip {
  Clip(double s, double d, double e, Source f, float a = 1, std::string r = {})
      : start(s), duration(d), easeIn(e), from(f), targetAlpha(a), reference(std::move(r)) {}
  double start, duration, easeIn;
  Source from;
  float targetAlpha;
  std::string reference;  // the exposed name of the clip's source object
};

struct Case {
  const char* name;
  std::vector<Clip> clips;
  double time;
  float alpha;  // of the bound image after the evaluation
};

class FadeTrackTest : public ::testing::Test, public PresentationFixture {
protected:
  // A director on "Director" playing one fade track bound to "Title" (an image at
  // alpha 0.9), with the exposed references "Other" (an image at alpha 0.3),
  // "Fader" (fade-in 0.6), "Settings" (the HUD opacity, 0.5 once injected with
  // no options) and "Gone" (destroyed).
  void Build(const std::vector<Clip>& clips, bool boundToGraphic = true) {
    auto track = std::make_unique<FadeTrack>();
    track->name = "Fade";
    for (const Clip& c : clips) {
      engine::TimelineClip& clip = track->clips.emplace_back();
      clip.start = c.start;
      clip.duration = c.duration;
      clip.easeIn = c.easeIn;
      auto asset = std::make_unique<FadeClip>();
      SetField(*asset, "_from", c.from);
      SetField(*asset, "_targetAlpha", c.targetAlpha);
      // Picks the one reference field that matches the source. A Number uses none: the name then
      // falls through to _settings, but none of the three conditions below holds.
      const char* field = c.from == Source::Graphic ? "_graphic" : c.from == Source::Fader ? "_fader" : "_settings";
      // The clip stores only an exposed name. The director maps it to an object through
      // SetReferenceValue further down.
      if (c.from == Source::Graphic) SetField(*asset, field, engine::ExposedReference<engine::ui::Graphic>{c.reference});
      if (c.from == Source::Fader) SetField(*asset, field, engine::ExposedReference<SwitchButtonFade>{c.reference});
      if (c.from == Source::Settings)
        SetField(*asset, field, engine::ExposedReference<SettingsTransparencyGetter>{c.reference});
      clip.asset = std::move(asset);
    }
    timeline_.duration = 4;
    // Build runs many times on the same asset within one test, so the previous case's track has to
    // go first.
    timeline_.tracks.clear();
    timeline_.tracks.push_back(std::move(track));

    engine::GameObject& title = Create("Title");
    // Without the image the title has no graphic to fade, and image_ is not set, so AlphaAt must
    // not be used.
    if (boundToGraphic) {
      image_ = &title.AddComponent<engine::ui::Image>();
      image_->SetAlpha(0.9f);
    }
    Create("Other").AddComponent<engine::ui::Image>().SetAlpha(0.3f);
    SetField(Create("Fader").AddComponent<SwitchButtonFade>(), "_fadeIn", 0.6f);
    Create("Settings").AddComponent<SettingsTransparencyGetter>().Construct(nullptr);
    // Carries a component for each kind of source, so one object serves all the gone cases.
    engine::GameObject& gone = Create("Gone");
    gone.AddComponent<SwitchButtonFade>();
    gone.AddComponent<engine::ui::Image>();
    gone.AddComponent<SettingsTransparencyGetter>();

    engine::GameObject& go = Create("Director");
    go.SetActive(false);
    director_ = &go.AddComponent<engine::PlayableDirector>();
    director_->SetPlayableAsset(&timeline_);
    // In manual mode engine steps do not move the time, so the alpha depends only on the time a
    // test sets.
    director_->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    go.SetActive(true);
    // The binding is keyed by the track's name, so this must match the name given above.
    director_->SetGenericBinding("Fade", &title);
    for (const char* name : {"Other", "Fader", "Settings", "Gone"})
      director_->SetReferenceValue(name, Engine().GetWorld().FindObject(name));
    // Destroyed only after the director has taken its reference, so a clip resolves a name whose
    // object no longer exists.
    engine::Destroy(gone);
    Engine().Step();
  }

  // Needs a Build with a bound graphic, and returns the title's alpha after one evaluation at the
  // given time.
  float AlphaAt(double time) {
    director_->SetTime(time);
    director_->Evaluate();
    return image_->Alpha();
  }

  engine::TimelineAsset timeline_;
  engine::PlayableDirector* director_ = nullptr;
  engine::ui::Image* image_ = nullptr;
};

TEST_F(FadeTrackTest, TheLastClipWithWeightSetsTheAlphaFromItsSource) {
  // Lies under the fader clip in the last case. At time 2 both clips have weight, and the expected
  // 0 shows that the later one decides, with no fallback to the alpha of 1 beneath it.
  const Clip full{0, 4, 0, Source::Number, 1};
  for (const Case& c : {
           // Alpha is the clip's value times its weight. At 0.25 of a 0.5 s ease-in the weight is
           // 0.5, and 0.5 * 0.8 = 0.4; past the ease-in it is 1, giving 0.8. In the overlap from 1
           // to 2, time 1.25 gives the later clip a weight of 0.25.
           Case{"a number at half its ease-in", {{0, 1, 0.5, Source::Number, 0.8f}}, 0.25, 0.4f},
           Case{"a number past its ease-in", {{0, 1, 0.5, Source::Number, 0.8f}}, 0.75, 0.8f},
           Case{"between clips the graphic is clear", {{0, 1, 0, Source::Number}, {2, 1, 0, Source::Number}}, 1.5,
                0},
           Case{"before any clip", {{2, 1, 0, Source::Number}}, 1, 0},
           // Overlap [1, 2): the later clip ramps in over it and alone decides.
           Case{"overlap: the later clip's weight alone",
                {{0, 2, 0, Source::Number}, {1, 2, 0, Source::Number}}, 1.25, 0.25f},
           Case{"overlap: a later clip of no strength wins",
                {{0, 2, 0, Source::Number}, {1, 2, 0, Source::Number, 0}}, 1.5, 0},
           Case{"another graphic's alpha", {{0, 4, 0, Source::Graphic, 1, "Other"}}, 1, 0.3f},
           Case{"the fader's fade-in alpha", {{0, 4, 0, Source::Fader, 1, "Fader"}}, 1, 0.6f},
           Case{"the HUD opacity", {{0, 4, 0, Source::Settings, 1, "Settings"}}, 1, 0.5f},
           // A source other than a number leaves the behaviour's own alpha at 0.
           Case{"a gone fader", {{0, 4, 0, Source::Fader, 1, "Gone"}}, 1, 0},
           Case{"a gone graphic", {{0, 4, 0, Source::Graphic, 1, "Gone"}}, 1, 0},
           Case{"gone settings", {{0, 4, 0, Source::Settings, 1, "Gone"}}, 1, 0},
           Case{"a fader never named", {full, {1, 3, 0, Source::Fader, 1, ""}}, 2, 0},
       }) {
    SCOPED_TRACE(c.name);
    Build(c.clips);
    // The image starts at alpha 0.9, so an expected 0 shows that the track wrote it and did not
    // merely leave the image alone.
    EXPECT_FLOAT_EQ(AlphaAt(c.time), c.alpha);
    EXPECT_FLOAT_EQ(image_->GetColor().r, 1) << "the colour is kept";
    // The next Build creates objects with the same names, and FindObject could otherwise return
    // one left from this case. Gone is not listed because Build has already destroyed it.
    for (const char* name : {"Title", "Other", "Fader", "Settings", "Director"})
      engine::Destroy(*Engine().GetWorld().FindObject(name));
    Engine().Step();
  }
}

TEST_F(FadeTrackTest, ATrackBoundToSomethingElseChangesNothing) {
  // Here the title is bound but has no image.
  Build({{0, 4, 0, Source::Number, 0.5f}}, false);
  engine::ui::Image& other = *Engine().GetWorld().FindObject("Other")->GetComponent<engine::ui::Image>();
  director_->SetTime(1);
  director_->Evaluate();  // no graphic: no fault, nothing set
  // A new binding takes effect at the next evaluation without a rebuild: the other image goes from
  // 0.3 to the clip's 0.5.
  director_->SetGenericBinding("Fade", &other.gameObject());
  director_->Evaluate();
  EXPECT_FLOAT_EQ(other.Alpha(), 0.5f);
  // The track stays bound to the destroyed object, and the evaluation after it must pass over that
  // binding without a fault.
  engine::Destroy(other.gameObject());
  Engine().Step();
  director_->Evaluate();  // gone: nothing
}

}  // namespace
}  // namespace game::presentation_test
