// The developer components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/devtools/billboards.h"
#include "game/devtools/dev_components.h"
#include "game/presentation/timeline/extension_object.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/set_field.h"

namespace game::devtools_test {
namespace {

using engine::LogLevel;
using testing_support::SetField;

// Adds two ways of making objects to the player fixture: asleep, to be wired before waking, or
// awake at once for plain widgets.
class DevtoolsTest : public player_test::PlayerFixture {
protected:
  // An inactive object lets a test add components and fill in their fields first. The component
  // under test then wakes at SetActive(true) with its references in place.
  engine::GameObject& Sleeping(const char* name) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.SetActive(false);
    return go;
  }
  // The object is active from the start and carries the name given here, which helps when a
  // message names it.
  template <class T>
  T& Widget(const char* name) {
    return engine_->GetWorld().CreateGameObject(name).AddComponent<T>();
  }
};

TEST_F(DevtoolsTest, TheShaderLabelShowsTheZerosReadBackWhileItsRendererIsVisible) {
  engine::GameObject& target = engine_->GetWorld().CreateGameObject("Target");
  auto& renderer = target.AddComponent<engine::MeshRenderer>();
  engine::GameObject& go = Sleeping("Debug");
  auto& debug = go.AddComponent<ShaderDebug>();
  SetField(debug, "target", engine::Ref<engine::GameObject>(&target));
  go.SetActive(true);
  // Logged by the activation itself, before a frame has run.
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Start"));
  Frames(1);
  // The label is filled in by a frame, with the four components written to three decimals.
  EXPECT_EQ(debug.Label(), "(0.000, 0.000, 0.000, 0.000)");
  // The renderer belongs to the target, not to the object with the label, so the label follows the
  // visibility of something else. The next frame empties it.
  renderer.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(debug.Label(), "");
}

TEST_F(DevtoolsTest, ThePerformancePanelSwitchesCamerasPlayerOcclusionShadersAndObjects) {
  MakeRig({}, false);
  auto& cameraA = Widget<engine::Camera>("CameraA");
  auto& cameraB = Widget<engine::Camera>("CameraB");
  auto& camButtonB = Widget<engine::ui::Button>("CamB");
  auto& playerButton = Widget<engine::ui::Button>("Player");
  auto& playerText = Widget<engine::ui::Text>("PlayerText");
  auto& occlusionButton = Widget<engine::ui::Button>("Occlusion");
  auto& occlusionText = Widget<engine::ui::Text>("OcclusionText");
  auto& shaderButton = Widget<engine::ui::Button>("Shader");
  auto& shaderText = Widget<engine::ui::Text>("ShaderText");
  auto& objButton = Widget<engine::ui::Button>("Objects");
  auto& objText = Widget<engine::ui::Text>("ObjectsText");
  engine::GameObject& propA = engine_->GetWorld().CreateGameObject("PropA");
  engine::GameObject& propB = engine_->GetWorld().CreateGameObject("PropB");
  // The two props start out unequal, which is what makes the rule for the object list visible
  // further down.
  propB.SetActive(false);
  engine::Material material;
  engine::Shader first, second;
  engine::GameObject& go = Sleeping("Panel");
  auto& panel = go.AddComponent<PerformanceTest>();
  panel.Construct(*rig_->player);
  panel.cameras = {&cameraA, &cameraB};
  // Buttons and cameras are paired by index. The empty first slot must be accepted, and the second
  // button must still choose the second camera.
  panel.camButtons = {nullptr, &camButtonB};
  panel.playerButton = &playerButton;
  panel.playerText = &playerText;
  panel.occlusionButton = &occlusionButton;
  panel.occlusionText = &occlusionText;
  panel.shaderButton = &shaderButton;
  panel.shaderText = &shaderText;
  panel.materials = {&material};
  panel.shaders = {&first, &second};
  panel.objButtons.push_back({&objButton, &objText, {&propA, &propB}});
  // An entry without button, text or objects must not stop the panel from waking.
  panel.objButtons.push_back({});
  // Set to another value first, so the 60 below is known to come from the panel waking.
  engine::Application::SetTargetFrameRate(-1);
  go.SetActive(true);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  // Choosing a camera switches the objects, not just the components: the other camera's object
  // becomes inactive.
  camButtonB.onClick.Invoke();
  EXPECT_FALSE(cameraA.gameObject().ActiveSelf());
  EXPECT_TRUE(cameraB.gameObject().ActiveSelf());
  // The panel takes the player as shown at the start, so the first press hides the body and the
  // second brings it back.
  playerButton.onClick.Invoke();
  EXPECT_EQ(playerText.GetText(), "Off");
  EXPECT_FALSE(rig_->body->ActiveSelf());
  playerButton.onClick.Invoke();
  EXPECT_EQ(playerText.GetText(), "On");
  EXPECT_TRUE(rig_->body->ActiveSelf());
  occlusionButton.onClick.Invoke();
  EXPECT_EQ(occlusionText.GetText(), "On");
  // Camera A's object is inactive by now and is given the setting too, so both agree whichever
  // camera is chosen next.
  EXPECT_TRUE(cameraA.UseOcclusionCulling());
  EXPECT_TRUE(cameraB.UseOcclusionCulling());
  // The first press gives index 0 rather than 1, so the panel starts before the first shader. With
  // two shaders the third press wraps round to 0.
  const char* indices[] = {"0", "1", "0"};
  engine::Shader* given[] = {&first, &second, &first};
  for (int i = 0; i < 3; ++i) {
    shaderButton.onClick.Invoke();
    EXPECT_EQ(shaderText.GetText(), indices[i]);
    EXPECT_EQ(material.GetShader(), given[i]);
  }
  // The list follows its first object: both are switched to its opposite.
  objButton.onClick.Invoke();
  // PropA was on, so both go off, and PropB, already off, stays off. Toggling each by itself would
  // have turned PropB on.
  EXPECT_EQ(objText.GetText(), "Off");
  EXPECT_FALSE(propA.ActiveSelf());
  EXPECT_FALSE(propB.ActiveSelf());
  objButton.onClick.Invoke();
  EXPECT_EQ(objText.GetText(), "On");
  EXPECT_TRUE(propB.ActiveSelf());
  // Destroyed, it hears no button.
  engine::Destroy(go);
  // A frame passes between the destruction and the press. The text was left at On, so a panel that
  // still listened would turn it to Off.
  Frames(1);
  playerButton.onClick.Invoke();
  EXPECT_EQ(playerText.GetText(), "On");
}

TEST_F(DevtoolsTest, TheNetworkCheckReadsTheApplicationsReachability) {
  EXPECT_FALSE(NetworkChecker::IsConnected());
  // A mobile data link counts as connected, not just a local network.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(NetworkChecker::IsConnected());
  // The reachability is static, so it is put back for the tests that follow.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
}

TEST_F(DevtoolsTest, NicknamesFindTheirMaterialWithoutAsciiCaseOnly) {
  engine::Material streamer, accented, fallback;
  StreamersCollection collection;
  engine::OrderedMap<std::string, engine::Ref<engine::Material>> streamers;
  streamers.Set("GrimFan", &streamer);
  // The two bytes are the UTF-8 form of the capital letter. The hex escape ends before the r,
  // which is no hex digit, so the literal needs no split.
  streamers.Set("\xC3\x84rger", &accented);  // "Ärger"
  SetField(collection, "_streamers", std::move(streamers));
  SetField(collection, "DefaultMaterial", engine::Ref<engine::Material>(&fallback));
  EXPECT_TRUE(collection.ValidateInput());
  EXPECT_EQ(collection.TryGetMaterialBy("grimfan"), &streamer);
  EXPECT_EQ(collection.TryGetMaterialBy("GRIMFAN"), &streamer);
  // The ASCII letters are folded while the two bytes of the first letter are the same as in the
  // key, so this one is found. The small form below has different bytes and is not.
  EXPECT_EQ(collection.TryGetMaterialBy("\xC3\x84RGER"), &accented);
  EXPECT_EQ(collection.TryGetMaterialBy("\xC3\xA4rger"), nullptr) << "a non-ASCII letter is not folded";
  // An unknown name gives null and not the default material; choosing the fallback is left to the
  // caller.
  EXPECT_EQ(collection.TryGetMaterialBy("nobody"), nullptr);
  BillboardsLogo logo(collection);
  int changes = 0;
  logo.OnNicknameChanged.Subscribe([&] { ++changes; });
  engine::Material* found = nullptr;
  // No nickname has been set yet, so there is no logo to find.
  EXPECT_FALSE(logo.TryGetLogoByNickname(found));
  logo.SetNickname("grimFAN");
  EXPECT_TRUE(logo.TryGetLogoByNickname(found));
  EXPECT_EQ(found, &streamer);
  EXPECT_EQ(logo.DefaultMaterial(), &fallback);
  EXPECT_EQ(changes, 1);
}

TEST_F(DevtoolsTest, TheEnteredNicknameDressesTheBillboards) {
  engine::Material streamer, fallback;
  StreamersCollection collection;
  engine::OrderedMap<std::string, engine::Ref<engine::Material>> streamers;
  streamers.Set("grimfan", &streamer);
  SetField(collection, "_streamers", std::move(streamers));
  SetField(collection, "DefaultMaterial", engine::Ref<engine::Material>(&fallback));
  auto& sign = Widget<engine::MeshRenderer>("Sign");
  auto& text = Widget<engine::ui::Text>("SignText");
  // Switched off so that its coming on can be put down to a nickname being applied.
  sign.gameObject().SetActive(false);
  engine::GameObject& go = Sleeping("Billboard");
  auto& billboard = go.AddComponent<Billboard>();
  SetField(billboard, "_renderer", engine::Ref<engine::Renderer>(&sign));
  SetField(billboard, "_text", engine::Ref<engine::ui::Text>(&text));
  go.SetActive(true);
  auto& input = Sleeping("Entry").AddComponent<InputInteraction>();
  BillboardsLogo logo(collection);
  // The changer passes the entered text to the logo as its nickname, and the setter hears the
  // logo's change and dresses the billboards. Both must exist before the input is raised.
  BillboardChanger changer(logo, input);
  BillboardsSetter setter(logo, {&billboard});
  EXPECT_FALSE(sign.gameObject().ActiveSelf()) << "an empty nickname is not applied when made";
  input.OnApplyInput.Raise("Nobody");
  EXPECT_TRUE(sign.gameObject().ActiveSelf());
  // An unlisted name gets the fallback material and is written out as text. A listed one gets its
  // own material and the text is emptied, so the earlier name does not stay on the sign.
  EXPECT_EQ(sign.SharedMaterials().at(0).Get(), &fallback);
  EXPECT_EQ(text.GetText(), "Nobody");
  input.OnApplyInput.Raise("GrimFan");
  EXPECT_EQ(sign.SharedMaterials().at(0).Get(), &streamer);
  EXPECT_EQ(text.GetText(), "");
  // Once the changer is disposed of, the input no longer reaches the logo, and the last nickname
  // stays.
  changer.Dispose();
  setter.Dispose();
  input.OnApplyInput.Raise("Nobody");
  EXPECT_EQ(logo.Nickname(), "GrimFan");
}

TEST_F(DevtoolsTest, TheBlinkRunsOneRoutineAcrossDisableAndEnable) {
  engine::AnimatorController controller;
  engine::AnimatorControllerParameter trigger;
  trigger.name = "Blink";
  trigger.type = engine::AnimatorControllerParameterType::Trigger;
  controller.parameters.push_back(trigger);
  engine::GameObject& go = Sleeping("Eyes");
  auto& animator = go.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(&controller);
  auto& blink = go.AddComponent<EyesBlink>();
  SetField(blink, "_animator", engine::Ref<engine::Animator>(&animator));
  // Equal limits leave no room for chance: the wait is 0.5 seconds each time, so the blinks can be
  // counted by frames.
  SetField(blink, "_minTime", 0.5f);
  SetField(blink, "_maxTime", 0.5f);
  // Each frame the trigger is taken and counted.
  int blinks = 0;
  // The trigger is read and reset after each single frame, so one that stays set is not counted
  // again in the next frame.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->RunFrames(1);
      if (animator.GetBool("Blink")) ++blinks;
      animator.ResetTrigger("Blink");
    }
  };
  go.SetActive(true);
  blink.SetEnabled(false);
  blink.SetEnabled(true);
  // Long enough for the blink at 0.5 seconds and too short for the one at 1.0.
  run(33);  // 0.55 s
  EXPECT_EQ(blinks, 1) << "one routine";
  // Brings the total to 63 frames, or 1.05 seconds, just past the second blink.
  run(30);
  EXPECT_EQ(blinks, 2) << "and forever";
  blink.SetEnabled(false);
  // A whole second would hold two more blinks if the routine were still running.
  run(60);
  EXPECT_EQ(blinks, 2) << "stopped when disabled";
}

TEST_F(DevtoolsTest, TheShaderBuildStepGivesItsMaterialsTheShader) {
  engine::Material a;
  engine::Shader shader;
  ChangeShaders step;
  SetField(step, "_materials", std::vector<engine::Ref<engine::Material>>{&a});
  SetField(step, "_shader", engine::Ref<engine::Shader>(&shader));
  // Called directly, as no build runs here. The shader is given to the listed materials within the
  // call.
  step.OnBuild();
  EXPECT_EQ(a.GetShader(), &shader);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Shaders changed"));
}

TEST_F(DevtoolsTest, ThePlayButtonsRunTheDirectorForwardsAndBackwards) {
  ExtensionObject::Init();
  engine::TimelineAsset timeline;
  // One second long, so times can be read as shares of the timeline.
  timeline.duration = 1;
  engine::GameObject& go = Sleeping("TestPlay");
  auto& director = go.AddComponent<engine::PlayableDirector>();
  director.SetPlayableAsset(&timeline);
  auto& test = go.AddComponent<TestPlay>();
  SetField(test, "_playableDirector", engine::Ref<engine::PlayableDirector>(&director));
  go.SetActive(true);
  engine_->GetWorld().MakePersistent(go);  // where script messages find it: this scene is not a loaded one
  std::vector<double> stops;
  director.stopped.Subscribe([&](engine::PlayableDirector& d) { stops.push_back(d.Time()); });

  // The message names the object and the method, which is the path a button press outside the
  // engine would take, so these method names must stay as they are.
  engine_->PostScriptMessage("TestPlay", "PlayNormal", "");
  Frames(31);
  EXPECT_TRUE(director.IsPlaying());
  // 31 frames are about 0.517 seconds. The tolerance of 0.02 is a little more than one frame, so
  // it does not matter whether the first frame already counts.
  EXPECT_NEAR(director.Time(), 0.5, 0.02);

  engine_->PostScriptMessage("TestPlay", "PlayReversed", "");
  Frames(1);
  // Playing backwards is done by setting the time from outside, so the director's own clock is
  // switched off meanwhile.
  EXPECT_EQ(director.TimeUpdateMode(), engine::DirectorUpdateMode::Manual);
  // From about 0.5 seconds back to 0 takes some 30 frames, so 60 leave enough room.
  ASSERT_TRUE(engine_->RunUntil([&] { return !stops.empty(); }, 60));
  // One stop, reported at time 0: neither the turn from forwards to backwards nor the end of the
  // run adds another.
  EXPECT_EQ(stops, std::vector<double>{0});
  // The mode must be given back, or the next forward play would stand still.
  EXPECT_EQ(director.TimeUpdateMode(), engine::DirectorUpdateMode::GameTime);
  EXPECT_FALSE(log_->Contains(LogLevel::Warning, "no component of TestPlay takes it"));

  // Without a director the buttons do nothing.
  TestPlay& empty = Sleeping("Empty").AddComponent<TestPlay>();
  // Called directly, because this object is inactive and has no director. Both calls must return
  // without logging an error.
  empty.PlayNormal();
  empty.PlayReversed();
  EXPECT_FALSE(log_->Contains(LogLevel::Error, "Cannot play"));
}

}  // namespace
}  // namespace game::devtools_test
