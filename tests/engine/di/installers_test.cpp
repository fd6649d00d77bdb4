/*
 * Covers the ways objects get their dependencies beyond a plain binding: installers that add
 * bindings, methods injected on existing objects, factories and Instantiate. An installer may be
 * passed in ready-made or built by the container, which then fills its constructor from what is
 * bound so far, so the order of Install calls matters. Objects made by a factory or by Instantiate
 * belong to the caller's unique_ptr, and the Journal shows that the container does not drive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/di/fixtures.h"

namespace ditest::installers_tests {

using namespace ditest;

using di::Container;
using Lines = std::vector<std::string>;

// ---- Installers.

struct SoundsData {
  float timeToPausePhrase = 2.0f;
  float timeToTasksPhrase = 3.5f;
};
class Timer {
public:
  explicit Timer(int limit) : limit(limit) {}
  int limit;
};

// A plain installer built by the container with a bound data asset; it owns the
// timers it hands out.
class TimersInstaller : public di::Installer {
public:
  using Inject = di::Ctor<SoundsData&>;
  // Each time is scaled by 1000 and cut to an int: 2.0 gives 2000 and 3.5 gives 3500. The data is
  // read once, here, so later changes to it do not reach the timers.
  explicit TimersInstaller(SoundsData& data)
      : pause_(static_cast<int>(data.timeToPausePhrase * 1000)), tasks_(static_cast<int>(data.timeToTasksPhrase * 1000)) {}
  void InstallBindings(Container& container) override {
    // The bindings refer to this installer's own members, so the installer must live as long as
    // the timers are in use.
    container.Bind<Timer>().FromInstance(pause_).AsCached().WithId("PauseTimer");
    container.Bind<Timer>().FromInstance(tasks_).AsCached().WithId("TasksTimer");
  }

private:
  Timer pause_;
  Timer tasks_;
};

class DataInstaller : public di::Installer {
public:
  void InstallBindings(Container& container) override { container.Bind<SoundsData>().FromInstance(data); }
  SoundsData data;
};

class BootstrapInstaller : public di::Installer {
public:
  // Runs while the outer Install is in progress; building TimersInstaller needs SoundsData to be
  // bound already.
  void InstallBindings(Container& container) override { container.Install<TimersInstaller>(); }
};

struct StringKeys {
  // An identifier may be a char array or a FixedString; both match the string literals passed to
  // WithId.
  static constexpr char PauseTimerInject[] = "PauseTimer";
  static constexpr di::FixedString TasksTimerInject = "TasksTimer";
};

class TimersUpdate {
public:
  using Inject = di::Ctor<di::Id<Timer&, StringKeys::PauseTimerInject>, di::Id<Timer&, StringKeys::TasksTimerInject>>;
  TimersUpdate(Timer& pause, Timer& tasks) : pause(pause), tasks(tasks) {}
  Timer& pause;
  Timer& tasks;
};

TEST(Installers, PlainInstallerIsBuiltWithABoundServiceAndOutlivesInstallation) {
  DataInstaller data;
  Container container;
  // Must come before BootstrapInstaller, whose nested installer needs SoundsData. The data object
  // is declared ahead of the container and so outlives it, as the binding refers to its member.
  container.Install(data);
  container.Install<BootstrapInstaller>();
  container.Bind<TimersUpdate>();
  container.FinishInstall();
  TimersUpdate& update = container.Resolve<TimersUpdate>();
  EXPECT_EQ(update.pause.limit, 2000);
  EXPECT_EQ(update.tasks.limit, 3500);
  EXPECT_EQ(container.TryResolve<Timer>(), nullptr);
}

// An installer taking a template's component bound from a provider, plus an argument.
struct Bindings {
  Timer body{1};
};
class BodyInstaller : public di::Installer {
public:
  using Inject = di::Ctor<Bindings&, int>;
  BodyInstaller(Bindings& bindings, int extra) : bindings_(bindings), extra_(extra) {}
  void InstallBindings(Container& container) override {
    // Changes the object the provider returned, not a copy: 1 + 41 gives the 42 checked in the
    // test.
    bindings_.body.limit += extra_;
    container.Bind<Timer>().FromInstance(bindings_.body);
  }

private:
  Bindings& bindings_;
  int extra_;
};

TEST(Installers, InstallPassesExtraArgumentsAndMayResolveDuringInstallation) {
  Bindings made;
  int provided = 0;
  Container container;
  container.Bind<Bindings>()
      .FromMethod([&](Container&) {
        ++provided;
        return &made;
      })
      .NonLazy();
  container.Install<BodyInstaller>(41);
  // The provider has already run, because BodyInstaller needed Bindings; NonLazy does not run it
  // again at FinishInstall.
  EXPECT_EQ(provided, 1);
  container.FinishInstall();
  EXPECT_EQ(provided, 1);
  EXPECT_EQ(container.Resolve<Timer>().limit, 42);
}

// ---- Method injection.

class BaseComponent {
public:
  void Construct(Widget& widget, di::Id<Gadget*, "Missing"> missing) {
    Note("base");
    baseWidget = &widget;
    baseMissing = missing;
  }
  Widget* baseWidget = nullptr;
  // A non-null start value that is not dereferenced, so a null afterwards shows that Construct
  // assigned it.
  Gadget* baseMissing = reinterpret_cast<Gadget*>(1);
};
class DerivedComponent : public BaseComponent {
public:
  void Construct(Widget* widget, di::Id<Gadget&, "Named"> named, float speed) {
    Note("derived");
    derivedWidget = widget;
    derivedNamed = &named.Get();
    this->speed = speed;
  }
  Widget* derivedWidget = reinterpret_cast<Widget*>(1);
  Gadget* derivedNamed = nullptr;
  float speed = 0;
};

TEST(InjectMethod, ResolvesEachParameterWithTheDeclaringClassAsConsumer) {
  Journal().clear();
  Container container;
  container.Bind<Widget>().WhenInjectedInto<BaseComponent>();
  container.Bind<Gadget>().WithId("Named");
  DerivedComponent component;
  // DerivedComponent's Construct hides the base's, so each is injected by its own call, base
  // first. The consumer is the class that declares the method, not the object's type: the Widget
  // binding is visible to the first call and hidden from the second.
  container.InjectMethod(component, &BaseComponent::Construct);
  container.InjectMethod(component, &DerivedComponent::Construct, 2.5f);
  EXPECT_EQ(Journal(), (Lines{"base", "derived"}));
  EXPECT_NE(component.baseWidget, nullptr);
  EXPECT_EQ(component.baseMissing, nullptr);
  EXPECT_EQ(component.derivedWidget, nullptr);  // not visible to DerivedComponent
  EXPECT_EQ(component.derivedNamed, &container.Resolve<Gadget>("Named"));
  EXPECT_EQ(component.speed, 2.5f);
}

// ---- Factories and Instantiate.

struct View {
  int id;
};
inline constexpr char kPage[] = "Page";
class Page : public Recorder<kPage> {
public:
  class Factory : public di::Factory<Page> {};
  using Inject = di::Ctor<Widget&, View*, View*, int>;
  Page(Widget& widget, View* main, View* settings, int number)
      : widget(widget), main(main), settings(settings), number(number) {}
  Widget& widget;
  View* main;
  View* settings;
  int number;
};
class SelectPage {
public:
  using Inject = di::Ctor<Page::Factory&>;
  explicit SelectPage(Page::Factory& factory) : factory(factory) {}
  Page::Factory& factory;
};

TEST(Factories, CreateProductsWithBindAndCreateArgumentsForTheirConsumerOnly) {
  Journal().clear();
  View main{1}, settings{2};
  Container container;
  container.Bind<Widget>();
  // The two View pointers fill main and settings in this order; Create adds the number, and the
  // Widget comes from the container.
  container.BindFactory<Page::Factory>().WithArguments(&main, &settings).WhenInjectedInto<SelectPage>();
  container.Bind<SelectPage>().NonLazy();
  container.FinishInstall();

  Page::Factory& factory = container.Resolve<SelectPage>().factory;
  std::unique_ptr<Page> first = factory.Create(1);
  std::unique_ptr<Page> second = factory.Create(2);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(&first->widget, &container.Resolve<Widget>());
  EXPECT_EQ(first->main, &main);
  EXPECT_EQ(first->settings, &settings);
  EXPECT_EQ(second->number, 2);
  EXPECT_EQ(container.TryResolve<Page::Factory>(), nullptr);

  // Products take no role: only the caller's unique_ptr ends them.
  container.Initialize();
  container.Tick();
  first.reset();
  // There is one "~Page" because second is still held here, and no "Page.Initialize" or
  // "Page.Tick" despite the calls above.
  EXPECT_EQ(Journal(), (Lines{"+Page", "+Page", "~Page"}));
}

class UsesContainer {
public:
  using Inject = di::Ctor<Container&, const std::string&>;
  UsesContainer(Container& container, const std::string& name) : container(container), name(name) {}
  Container& container;
  std::string name;
};

TEST(Factories, InstantiateInjectsWithoutBindingOrRoles) {
  Journal().clear();
  Container container;
  const std::string name = "made";
  std::unique_ptr<UsesContainer> made = container.Instantiate<UsesContainer>(name);
  // The Container& parameter was filled without a binding: the container hands out itself.
  EXPECT_EQ(&made->container, &container);
  EXPECT_EQ(made->name, "made");
  EXPECT_EQ(container.TryResolve<UsesContainer>(), nullptr);
  // The pointer is kept until the end of the test, so no "~A" reaches the journal before the
  // check.
  auto recorder = container.Instantiate<Recorder<kA>>();
  container.Tick();
  container.Dispose();
  EXPECT_EQ(Journal(), (Lines{"+A"}));
}

}  // namespace ditest::installers_tests
