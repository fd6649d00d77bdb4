/*
 * Loads whole scenes from small JSON content and checks the order in which installers, services
 * and components are called. The instrumented types append lines to one shared log, so a test can
 * compare an entire start or unload sequence as a single vector. The fixture writes the content,
 * registers the component types and leaves the loading to the test. Tests that need other content
 * replace the engine and have to register the types again before they load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/roles.h"
#include "engine/scene/context.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace scene_start_test {

// Global because the container and the scene loader create the logging objects, so a test has no
// chance to hand them a recorder. It outlives every engine and has to be cleared by hand.
std::vector<std::string> g_log;

// Has both lifecycle interfaces, so construction, Initialize and Dispose show up as separate log
// lines. It is also what Base and Probe ask for in Construct: a scene that does not bind it cannot
// inject them.
class Service : public di::IInitializable, public di::IDisposable {
public:
  Service() { g_log.push_back("Service.ctor"); }
  void Initialize() override { g_log.push_back("Service.Initialize"); }
  void Dispose() override { g_log.push_back("Service.Dispose"); }
};

// Bound without NonLazy, yet the start test expects it to be built and initialized before the
// scene's installer runs.
class ProjectService : public di::IInitializable {
public:
  ProjectService() { g_log.push_back("ProjectService.ctor"); }
  void Initialize() override { g_log.push_back("ProjectService.Initialize"); }
};

class IGreeter {
public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

// Construct is not virtual. A derived class that declares its own hides this one instead of
// overriding it, so both can run on the same object, one for each registered level.
class Base : public Component {
public:
  void Construct(Service&) { g_log.push_back(gameObject().Name() + ".Base.Construct"); }
};

// The Interfaces alias names what the content entry "bind": ["interfaces"] exposes. Without that
// entry, as on Sleeper, the component is not offered as an IGreeter.
class Probe : public Base, public IGreeter {
public:
  using Interfaces = di::Interfaces<IGreeter>;
  std::string Greet() const override { return "hi from " + gameObject().Name(); }
  void Construct(Service&) { g_log.push_back(gameObject().Name() + ".Probe.Construct"); }

protected:
  void Awake() override { g_log.push_back(gameObject().Name() + ".Awake"); }
  void OnEnable() override { g_log.push_back(gameObject().Name() + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(gameObject().Name() + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(gameObject().Name() + ".OnDestroy"); }
};

// A Construct in the middle of a hierarchy runs only when its class is in the registered chain.
class Middle : public Base {
public:
  void Construct(Service&) { g_log.push_back(gameObject().Name() + ".Middle.Construct"); }
};
// Has no Construct of its own, so looking the name up on Leaf finds the one inherited from Middle.
// HidingLeaf below is the opposite case.
class Leaf : public Middle {};
class HidingLeaf : public Middle {
public:
  void Construct(Service&) { g_log.push_back(gameObject().Name() + ".HidingLeaf.Construct"); }
};
// Registering either leaf with Base as its base would skip Middle::Construct: refused at compile time.
static_assert(!detail::ConstructsKept<Leaf, Base>::value);
// Middle is itself registered with Base, so naming the direct parent gives the chain Leaf, Middle,
// Base with no level left out.
static_assert(detail::ConstructsKept<Leaf, Middle>::value);
static_assert(detail::ConstructsKept<HidingLeaf, Middle>::value);
static_assert(detail::ConstructsKept<Probe, Base>::value);
#if defined(__GNUC__) && !defined(__clang__)
// Clang defines __GNUC__ as well, so the second condition is what limits this check to GCC.
static_assert(!detail::ConstructsKept<HidingLeaf, Base>::value);  // also when the leaf's own Construct hides it
#endif

// Needs no injection: it may live in a scene without a context.
class Plain : public Component {
protected:
  void Awake() override { g_log.push_back(gameObject().Name() + ".Awake"); }
  void OnEnable() override { g_log.push_back(gameObject().Name() + ".OnEnable"); }
};

// Keeps the address of the injected component, which belongs to the scene. The pointer stays null
// if Construct never ran, and that is how the test tells.
class GreeterUser : public Component {
public:
  IGreeter* greeter = nullptr;
  void Construct(IGreeter& g) { greeter = &g; }
};

class SceneInstallerForTest : public MonoInstaller {
public:
  void InstallBindings(di::Container& container) override {
    g_log.push_back("SceneInstaller.InstallBindings");
    // AsSingle gives all consumers the same instance, so the log holds one Service.ctor although
    // several Construct calls receive it. NonLazy asks for it to be built even if no component
    // needs it.
    container.Bind<Service>().AsSingle().NonLazy();
  }
};

class ProjectInstallerForTest : public MonoInstaller {
public:
  void InstallBindings(di::Container& container) override {
    g_log.push_back("ProjectInstaller.InstallBindings");
    container.Bind<ProjectService>().AsSingle();
  }
};

class Throwing : public MonoInstaller {
public:
  // The exception text is part of the contract: it has to reappear at the end of the logged abort
  // message.
  void InstallBindings(di::Container&) override { throw std::runtime_error("installer failed"); }
};

// The second argument is the parent whose Construct runs first, so it must be the nearest base
// that has one. The registry belongs to an engine, so this is needed once for each new engine,
// before a scene names these types.
void Register(TypeRegistry& types) {
  types.Component<Base>();
  types.Component<Probe, Base>();
  types.Component<GreeterUser>();
  types.Component<Plain>();
  types.Component<Middle, Base>();
  types.Component<Leaf, Middle>();
  types.Component<HidingLeaf, Middle>();
  types.Component<MonoInstaller>();
  types.Component<SceneInstallerForTest, MonoInstaller>();
  types.Component<ProjectInstallerForTest, MonoInstaller>();
  types.Component<Throwing, MonoInstaller>();
}

// The installers list refers to the object that carries the installer component, here the
// context's own object, and not to the component itself.
const char* kProjectContext = R"({"objects": [{"name": "Project", "components": [
  {"type": "ProjectInstallerForTest"},
  {"type": "ProjectContext", "fields": {"installers": [{"$ref": "Project"}]}}]}]})";

// Greeter and Sleeper both hold a Probe, but only Greeter has the bind entry, so User receives
// Greeter's. Sleeper starts inactive to separate injection, which it gets, from Awake, which it
// does not.
const char* kSceneWithContext = R"({"objects": [
  {"name": "Context", "components": [
    {"type": "SceneInstallerForTest"},
    {"type": "SceneContext", "fields": {"installers": [{"$ref": "Context"}]}}]},
  {"name": "Greeter", "components": [{"type": "Probe", "bind": ["interfaces"]}]},
  {"name": "Sleeper", "active": false, "components": [{"type": "Probe"}]},
  {"name": "User", "components": [{"type": "GreeterUser"}]}
]})";

// Scene A has a context and scene B has none, which lets a test choose whether containers are
// involved.
class SceneStart : public ::testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    engine_ = std::make_unique<testing_support::TestEngine>([](const testing_support::TempDir& dir) {
      dir.Write("project-context.json", kProjectContext);
      dir.Write("Scenes/A.json", kSceneWithContext);
      dir.Write("Scenes/B.json", R"({"objects": [{"name": "Plain", "components": [{"type": "Plain"}]}]})");
    });
    Register((*engine_)->Types());
  }
  // Looks the manager up on each call, so it follows engine_ when a test replaces the engine.
  SceneManager& Scenes() { return (*engine_)->Scenes(); }
  std::unique_ptr<testing_support::TestEngine> engine_;
};

TEST_F(SceneStart, RunsInstallersEagerServicesConstructAwakeInitializeInOrder) {
  Scene* scene = Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);
  // Comparing the full vector also catches extra calls. The project part is complete, Initialize
  // included, before the scene's installer starts, while the scene's own Service is initialized
  // only after the Awake calls.
  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "ProjectInstaller.InstallBindings", "ProjectService.ctor", "ProjectService.Initialize",
                       "SceneInstaller.InstallBindings", "Service.ctor",
                       // Construct on every component, inactive objects too, base class first.
                       "Greeter.Base.Construct", "Greeter.Probe.Construct", "Sleeper.Base.Construct",
                       "Sleeper.Probe.Construct",
                       // Awake and OnEnable only on active objects.
                       "Greeter.Awake", "Greeter.OnEnable", "Service.Initialize"}));
  // The content binding "interfaces" made the component reachable as IGreeter.
  auto* user = scene->Find("User")->GetComponent<GreeterUser>();
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(user->greeter, nullptr);
  EXPECT_EQ(user->greeter->Greet(), "hi from Greeter");
}

TEST_F(SceneStart, SceneWithoutContextBuildsNoProjectContainer) {
  ASSERT_NE(Scenes().LoadScene("Scenes/B"), nullptr);
  // The project context file exists here too; it is the scene's lack of a context that leaves it
  // unused.
  EXPECT_EQ(Scenes().ProjectContainer(), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Plain.Awake", "Plain.OnEnable"}));
  ASSERT_NE(Scenes().LoadScene("Scenes/A"), nullptr);
  EXPECT_NE(Scenes().ProjectContainer(), nullptr);
  // The load just above logged the project installer once, so without this the count below would
  // be 1.
  g_log.clear();
  // Built once: a second scene with a context does not run the project installers again.
  ASSERT_NE(Scenes().LoadScene("Scenes/A"), nullptr);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "ProjectInstaller.InstallBindings"), 0);
}

TEST_F(SceneStart, UnloadDisablesThenDestroysThenDisposesThenNotifies) {
  ASSERT_NE(Scenes().LoadScene("Scenes/A"), nullptr);
  g_log.clear();
  auto token = Scenes().sceneUnloaded.Subscribe([](Scene& s) { g_log.push_back("unloaded " + s.Path()); });
  // A plain load replaces the current scene. The old one is completely gone, its listeners told,
  // before the new one's first Awake. Service.Dispose follows OnDestroy, so components are
  // destroyed before the service they were given is disposed.
  ASSERT_NE(Scenes().LoadScene("Scenes/B"), nullptr);
  // Sleeper never awoke, so it gets no OnDestroy.
  std::vector<std::string> expected{"Greeter.OnDisable", "Greeter.OnDestroy", "Service.Dispose",
                                    "unloaded Scenes/A", "Plain.Awake", "Plain.OnEnable"};
  EXPECT_EQ(g_log, expected);
  Scenes().sceneUnloaded.Unsubscribe(token);
}

TEST_F(SceneStart, SingleLoadTakesTwoFramesAndRefusesASecond) {
  ASSERT_NE(Scenes().LoadScene("Scenes/B"), nullptr);
  auto op = Scenes().LoadSceneAsync("Scenes/A");
  // The first request is still pending, and a second one is refused at the call instead of being
  // queued.
  EXPECT_THROW(Scenes().LoadSceneAsync("Scenes/A"), std::logic_error);
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  (*engine_)->Step();  // the frame of the request ends
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  (*engine_)->Step();
  // Progress reads 0, 0, 0.5 and 1 after zero, one, two and three steps: the step that ends the
  // requesting frame does not count as a loading frame. At the halfway mark the old scene is still
  // the active one.
  EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
  EXPECT_EQ(Scenes().ActiveScene()->Path(), "Scenes/B");
  (*engine_)->Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(Scenes().ActiveScene()->Path(), "Scenes/A");
  // B was replaced, not kept beside A.
  EXPECT_EQ(Scenes().LoadedScenes().size(), 1u);
}

TEST_F(SceneStart, ExceptionInAnInstallerAbortsTheStart) {
  engine_ = std::make_unique<testing_support::TestEngine>([](const testing_support::TempDir& dir) {
    // This project context has no installers, so the failure can only come from the scene's
    // installer.
    dir.Write("project-context.json", R"({"objects": [{"name": "P", "components": [{"type": "ProjectContext"}]}]})");
    dir.Write("Scenes/A.json", R"({"objects": [{"name": "C", "components": [{"type": "Throwing"},
      {"type": "SceneContext", "fields": {"installers": [{"$ref": "C"}]}}]}]})");
  });
  Register((*engine_)->Types());
  ScopedLogCapture log;
  // The exception does not leave LoadScene: the caller sees a null scene, the log has the reason
  // and the engine is marked as failed.
  EXPECT_EQ(Scenes().LoadScene("Scenes/A"), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "The start of scene Scenes/A was aborted: installer failed"));
  EXPECT_TRUE((*engine_)->HadFatalError());
  EXPECT_TRUE(Scenes().LoadedScenes().empty());
}

TEST_F(SceneStart, ConstructRunsAtEveryLevelOfTheRegisteredChainBaseFirst) {
  engine_ = std::make_unique<testing_support::TestEngine>([](const testing_support::TempDir& dir) {
    dir.Write("project-context.json", kProjectContext);
    dir.Write("Scenes/A.json", R"({"objects": [
      {"name": "Context", "components": [{"type": "SceneInstallerForTest"},
        {"type": "SceneContext", "fields": {"installers": [{"$ref": "Context"}]}}]},
      {"name": "L", "components": [{"type": "Leaf"}]},
      {"name": "H", "components": [{"type": "HidingLeaf"}]}]})");
  });
  Register((*engine_)->Types());
  g_log.clear();
  ASSERT_NE(Scenes().LoadScene("Scenes/A"), nullptr);
  std::vector<std::string> constructs;
  for (const std::string& line : g_log)
    if (line.find(".Construct") != std::string::npos) constructs.push_back(line);
  // L has two lines, not three: Leaf adds no Construct, and running the inherited one again for
  // its level would log L.Middle.Construct twice.
  EXPECT_EQ(constructs, (std::vector<std::string>{"L.Base.Construct", "L.Middle.Construct", "H.Base.Construct",
                                                  "H.Middle.Construct", "H.HidingLeaf.Construct"}));
}

// A component whose injection cannot be met stops the scene's start before any
// Awake: nothing runs half injected, with a context that lacks the binding or with
// no context at all.
TEST_F(SceneStart, AnInjectionThatCannotBeMetAbortsTheStart) {
  struct Case {
    const char* scene;
    const char* message;
  };
  // The index in the message is the position within the object: Probe is second on the first
  // Needy, hence components[1], and alone on the other, hence components[0]. The consumer is Base
  // because its Construct comes first in the chain and already needs Service.
  const Case cases[] = {
      {R"({"objects": [{"name": "Plain", "components": [{"type": "Plain"}]},
                       {"name": "Needy", "components": [{"type": "Plain"}, {"type": "Probe"}]}]})",
       "The start of scene Scenes/C was aborted: Scenes/C.json: object 'Needy', field 'components[1]': Unable to resolve "
       "Service (identifier: none, consumer: Base): no visible binding"},
      {R"({"objects": [{"name": "Context", "components": [{"type": "SceneContext"}]},
                       {"name": "Plain", "components": [{"type": "Plain"}]},
                       {"name": "Needy", "components": [{"type": "Probe"}]}]})",
       "The start of scene Scenes/C was aborted: Scenes/C.json: object 'Needy', field 'components[0]': Unable to resolve "
       "Service (identifier: none, consumer: Base): no visible binding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Each case gets its own engine, since the fatal error of the one before would otherwise
    // satisfy the check below.
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("project-context.json", R"({"objects": [{"name": "P", "components": [{"type": "ProjectContext"}]}]})");
      dir.Write("Scenes/C.json", c.scene);
    });
    Register((*engine_)->Types());
    g_log.clear();
    ScopedLogCapture log;
    EXPECT_EQ(Scenes().LoadScene("Scenes/C"), nullptr);
    (*engine_)->RunFrames(2);
    // Counted after two more frames, so an error repeated on each frame would fail too.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.message)) << (log->Lines().empty() ? "" : log->Lines()[0].text);
    EXPECT_TRUE((*engine_)->HadFatalError());
    // Plain needs no injection and stands before Needy, yet even its Awake must be absent.
    EXPECT_EQ(g_log, std::vector<std::string>{});
  }
}

}  // namespace scene_start_test
}  // namespace engine
