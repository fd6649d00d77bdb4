/*
 * Exercises the container's binding rules: which contracts a binding exposes, how many instances
 * it makes, who may see it and how constructor parameters are filled. A class lists its parameters
 * in an Inject alias, and the container matches these against extra arguments and visible
 * bindings. Instances are compared by address or by serial number. The Journal shared by the
 * Recorder classes shows which role calls took place, so tests that read it clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/di/fixtures.h"

namespace ditest::bindings_tests {

using namespace ditest;

using di::Container;

struct FormCase {
  const char* name;
  std::function<void(Container&)> bind;
  bool self;
  bool widget;
  bool other;
};

class BindingForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(BindingForms, ExposeExactlyTheirContractsOverOneInstance) {
  const FormCase& form = GetParam();
  Container container;
  form.bind(container);
  Widget* self = container.TryResolve<Widget>();
  IWidget* widget = container.TryResolve<IWidget>();
  IOther* other = container.TryResolve<IOther>();
  EXPECT_EQ(self != nullptr, form.self);
  EXPECT_EQ(widget != nullptr, form.widget);
  EXPECT_EQ(other != nullptr, form.other);
  // IWidget and IOther are separate base subobjects of Widget with different addresses, so the
  // serial number, set once per object, is what shows that the pointers lead to one instance.
  std::vector<int> serials;
  if (self) serials.push_back(self->Serial());
  if (widget) serials.push_back(widget->Serial());
  if (other) serials.push_back(other->Serial());
  for (int serial : serials) EXPECT_EQ(serial, serials.front());
}

// BindInterfacesTo and BindInterfacesAndSelfTo take their contracts from Widget's Interfaces
// alias; only the latter also exposes Widget itself. The trailing lambda turns each name into the
// test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Container, BindingForms,
    ::testing::Values(
        FormCase{"Self", [](Container& c) { c.Bind<Widget>(); }, true, false, false},
        FormCase{"OneContract", [](Container& c) { c.Bind<IWidget>().To<Widget>(); }, false, true, false},
        FormCase{"TwoContracts", [](Container& c) { c.Bind<IWidget, IOther>().To<Widget>().AsSingle(); }, false,
                 true, true},
        FormCase{"InterfacesOnly", [](Container& c) { c.BindInterfacesTo<Widget>().AsSingle(); }, false, true, true},
        FormCase{"InterfacesAndSelf", [](Container& c) { c.BindInterfacesAndSelfTo<Widget>(); }, true, true, true},
        FormCase{"SelfAndContract", [](Container& c) { c.Bind<Widget, IWidget>().To<Widget>(); }, true, true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Container, SingleIsSharedByEveryBindingOfTheClass) {
  Container container;
  container.Bind<IWidget>().To<Widget>().AsSingle();
  container.Bind<IOther>().To<Widget>().AsSingle();
  container.Bind<Widget>().AsSingle();
  EXPECT_EQ(container.Resolve<IWidget>().Serial(), container.Resolve<IOther>().Serial());
  EXPECT_EQ(container.Resolve<Widget>().Serial(), container.Resolve<IOther>().Serial());
}

// Unlike AsSingle, the sharing ends at the binding: two bindings of Widget give two objects, while
// repeated requests to one binding return the same object.
TEST(Container, CachedMakesOneInstancePerBinding) {
  Container container;
  container.Bind<IWidget>().To<Widget>().AsCached();
  container.Bind<IOther>().To<Widget>().AsCached();
  EXPECT_NE(container.Resolve<IWidget>().Serial(), container.Resolve<IOther>().Serial());
  EXPECT_EQ(container.Resolve<IWidget>().Serial(), container.Resolve<IWidget>().Serial());
}

// Two players of one class, told apart by identifier, each with its own source.
struct Source {
  std::string name;
};
class Player : public di::IDisposable {
public:
  using Inject = di::Ctor<Source*, Source*>;
  Player(Source* music, Source* ui) : music(music), ui(ui) {}
  void Dispose() override {}
  Source* music;
  Source* ui;
};

// Both bindings take the same two contracts, so the identifier is what keeps them apart. A request
// without an identifier passes over both: TryResolve gives null, ResolveAll an empty list, and
// Resolve throws.
TEST(Container, PerBindingIdentifiedInstancesAreDistinctAndHiddenFromPlainRequests) {
  Source gameplay{"gameplay"}, menu{"menu"}, ui{"ui"};
  Container container;
  container.Bind<Player, di::IDisposable>().To<Player>().AsCached().WithId("GameplayMusic").WithArguments(&gameplay, &ui);
  container.Bind<Player, di::IDisposable>().To<Player>().AsCached().WithId("MenuMusic").WithArguments(&menu, &ui);

  Player& gameplayPlayer = container.Resolve<Player>("GameplayMusic");
  Player& menuPlayer = container.Resolve<Player>("MenuMusic");
  EXPECT_NE(&gameplayPlayer, &menuPlayer);
  EXPECT_EQ(gameplayPlayer.music, &gameplay);
  EXPECT_EQ(menuPlayer.music, &menu);
  EXPECT_EQ(menuPlayer.ui, &ui);
  EXPECT_EQ(&container.Resolve<di::IDisposable>("MenuMusic"), static_cast<di::IDisposable*>(&menuPlayer));
  EXPECT_EQ(container.TryResolve<Player>(), nullptr);
  EXPECT_TRUE(container.ResolveAll<di::IDisposable>().empty());
  EXPECT_THROW(container.Resolve<Player>(), di::ResolveError);
}

TEST(Container, IdentifiedRequestNeverReceivesAnUnidentifiedBinding) {
  Container container;
  container.Bind<Widget>();
  EXPECT_EQ(container.TryResolve<Widget>("Named"), nullptr);
}

TEST(Container, GivenInstanceIsHandedOutAsIsWithoutRolesOrOwnership) {
  Journal().clear();
  // Declared outside the block so that it is still alive when the journal is read. The lone "+A"
  // is its own construction; a "~A" or "A.Tick" would mean the container had destroyed or driven
  // it.
  Recorder<kA> given;
  {
    Container container;
    container.Bind<Recorder<kA>>().FromInstance(given);
    container.Bind<di::ITickable>().FromInstance(given);
    container.FinishInstall();
    EXPECT_EQ(&container.Resolve<Recorder<kA>>(), &given);
    EXPECT_EQ(&container.Resolve<di::ITickable>(), static_cast<di::ITickable*>(&given));
    container.Initialize();
    container.Tick();
    container.Dispose();
  }
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+A"}));
}

TEST(Container, ProviderRunsOnceOnFirstNeedAndItsInstanceTakesNoRoles) {
  Journal().clear();
  Recorder<kA> made;
  int calls = 0;
  Container container;
  container.Bind<di::ITickable>().FromMethod([&](Container&) -> di::ITickable* {
    ++calls;
    return &made;
  });
  container.FinishInstall();
  EXPECT_EQ(calls, 0);
  // Two requests in one comparison, yet the counter stops at one: the binding keeps the pointer
  // the provider returned.
  EXPECT_EQ(&container.Resolve<di::ITickable>(), &container.Resolve<di::ITickable>());
  EXPECT_EQ(calls, 1);
  container.Tick();
  container.Dispose();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+A"}));
}

TEST(Container, EagerProviderRunsAtFinishInstall) {
  Widget made;
  int calls = 0;
  Container container;
  container.Bind<Widget>()
      .FromMethod([&](Container&) {
        ++calls;
        return &made;
      })
      .NonLazy();
  container.FinishInstall();
  EXPECT_EQ(calls, 1);
}

// Reachable only through its role contract: its class declares no Interfaces.
inline constexpr char kSetter[] = "Setter";
using Setter = Recorder<kSetter>;

TEST(Container, RolesCountAsInterfacesSoAnInterfacesOnlyBindingCanRestOnThem) {
  Journal().clear();
  Container container;
  container.BindInterfacesTo<Setter>().AsSingle();
  container.FinishInstall();
  // The interfaces form leaves out the class itself. The single "+Setter" in the journal shows
  // that the IDisposable and ITickable contracts lead to one shared object.
  EXPECT_EQ(container.TryResolve<Setter>(), nullptr);
  ASSERT_EQ(container.ResolveAll<di::IDisposable>().size(), 1u);
  EXPECT_EQ(container.ResolveAll<di::ITickable>().size(), 1u);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+Setter"}));
}

TEST(Container, ErasedBindingHandsOutAnInstanceUnderCapturedContracts) {
  // What content bindings do: contracts captured per class, bound at run time.
  const std::vector<di::Contract> interfaces = di::InterfaceContracts<Widget>();
  Widget component;
  Container container;
  // The contracts are captured apart from the binding, yet each request must still get a pointer
  // to the right base subobject. IOther is Widget's second base and lies at another address than
  // IWidget, so handing out one unadjusted pointer for both would fail.
  container.BindErased(engine::TypeOf<Widget>(), interfaces).FromInstance(&component);
  EXPECT_EQ(container.TryResolve<Widget>(), nullptr);
  EXPECT_EQ(&container.Resolve<IOther>(), static_cast<IOther*>(&component));
  EXPECT_EQ(&container.Resolve<IWidget>(), static_cast<IWidget*>(&component));
}

// ---- Consumers.

template <class T>
class Consumer {
public:
  using Inject = di::Ctor<Widget&>;
  // T is not used in the body: it makes Consumer<int> and Consumer<float> distinct classes with
  // the same needs, so that one can be allowed and the other refused.
  explicit Consumer(Widget& widget) : widget(widget) {}
  Widget& widget;
};
class ListConsumer {
public:
  using Inject = di::Ctor<std::vector<IWidget*>>;
  explicit ListConsumer(std::vector<IWidget*> all) : all(std::move(all)) {}
  std::vector<IWidget*> all;
};

TEST(Container, OnlyForBindingIsVisibleToItsConsumersOnly) {
  Container container;
  container.BindInterfacesAndSelfTo<Widget>().WhenInjectedInto<Consumer<int>, ListConsumer>();
  EXPECT_NO_THROW(container.Instantiate<Consumer<int>>());
  EXPECT_EQ(container.Instantiate<ListConsumer>()->all.size(), 1u);

  try {
    container.Instantiate<Consumer<float>>();
    FAIL() << "a refused consumer resolved the binding";
  } catch (const di::ResolveError& e) {
    EXPECT_STREQ(e.what(),
                 "Unable to resolve Widget (identifier: none, consumer: Consumer<float>): no visible binding");
  }
  EXPECT_EQ(container.TryResolve<Widget>(), nullptr);  // outside any consumer
  EXPECT_TRUE(container.ResolveAll<IWidget>().empty());
}

// The binding sits in the parent, but its filter is tested against the class that the child is
// building.
TEST(Container, OnlyForAppliesThroughTheParentChain) {
  Container parent;
  parent.Bind<Widget>().WhenInjectedInto<Consumer<int>>();
  Container child(&parent);
  EXPECT_NO_THROW(child.Instantiate<Consumer<int>>());
  EXPECT_THROW(child.Instantiate<Consumer<float>>(), di::ResolveError);
}

// ---- Optional parameters and lists.

class Options {
public:
  using Inject = di::Ctor<Widget*, Gadget*, di::Id<Widget*, "Named">>;
  Options(Widget* widget, Gadget* gadget, Widget* named) : widget(widget), gadget(gadget), named(named) {}
  Widget* widget;
  Gadget* gadget;
  Widget* named;
};

// A pointer parameter is optional. The plain Widget* stays null because the one Widget binding is
// identified, the Gadget* is filled from the extra argument without any binding, and the Id
// parameter finds the named Widget.
TEST(Container, OptionalParametersReceiveNullWhenUnbound) {
  Gadget argument;
  Container container;
  container.Bind<Widget>().WithId("Named");
  container.Bind<Options>().WithArguments(&argument);
  Options& options = container.Resolve<Options>();
  EXPECT_EQ(options.widget, nullptr);
  EXPECT_EQ(options.gadget, &argument);
  EXPECT_EQ(options.named, &container.Resolve<Widget>("Named"));
}

// The child's list holds its own Widget and Gadget, then the parent's Gadget and Widget; the
// parent's named Gadget is left out of both plain lists.
TEST(Container, ListsFollowDeclarationOrderOwnThenParents) {
  Container parent;
  parent.Bind<IWidget>().To<Gadget>().AsCached();
  parent.Bind<IWidget>().To<Widget>();
  parent.Bind<IWidget>().To<Gadget>().AsCached().WithId("Named");
  Container child(&parent);
  child.Bind<IWidget>().To<Widget>().AsCached();
  child.Bind<IWidget>().To<Gadget>().AsCached();

  std::vector<IWidget*> inParent = parent.ResolveAll<IWidget>();
  std::vector<IWidget*> inChild = child.Instantiate<ListConsumer>()->all;
  ASSERT_EQ(inParent.size(), 2u);
  ASSERT_EQ(inChild.size(), 4u);
  EXPECT_EQ(inChild[2], inParent[0]);
  EXPECT_EQ(inChild[3], inParent[1]);
  // Instances were made on demand, in list order: serial numbers rise along the list.
  std::vector<int> serials;
  for (IWidget* w : inChild) serials.push_back(w->Serial());
  // Serials are compared within each half because the parent's pair was made first, by its own
  // ResolveAll. With the parent's at 1 and 2 and the child's at 3 and 4, the list reads 3, 4, 1,
  // 2.
  EXPECT_LT(serials[0], serials[1]);
  EXPECT_LT(serials[2], serials[3]);
  EXPECT_EQ(parent.ResolveAll<IWidget>("Named").size(), 1u);
}

TEST(Container, SingleRequestFallsBackToTheParentAndParentInstancesStayTheParents) {
  Journal().clear();
  Container parent;
  parent.Bind<Recorder<kA>>();
  {
    Container child(&parent);
    child.Bind<Recorder<kB>>();
    child.FinishInstall();
    EXPECT_EQ(&child.Resolve<Recorder<kA>>(), &parent.Resolve<Recorder<kA>>());
    child.Dispose();
  }
  // B was built by the end of FinishInstall, before A was asked for. A has neither "A.Dispose" nor
  // "~A": disposing of the child leaves the parent's instance alone, and the parent is still alive
  // at this point.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+B", "+A", "B.Dispose", "~B"}));
}

// ---- Extra arguments.

struct Point {
  int id;
};
class Inventory {
public:
  using Inject = di::Ctor<Point*, Point*, float, const std::string&, IWidget&, std::vector<int>, int>;
  Inventory(Point* item, Point* camera, float speed, const std::string& label, IWidget& widget, std::vector<int> ids,
            int count)
      : item(item), camera(camera), speed(speed), label(label), widget(widget), ids(std::move(ids)), count(count) {}
  Point* item;
  Point* camera;
  float speed;
  // Copied, because the parameter is a reference whose target need not outlive the constructor
  // call.
  std::string label;
  IWidget& widget;
  std::vector<int> ids;
  int count;
};

TEST(Container, ExtraArgumentsMatchByTypeAndSameTypesFillInOrder) {
  Point item{1}, camera{2};
  Gadget gadget;  // a polymorphic lvalue travels as a pointer of its static type
  std::string label = "inventory";
  std::vector<int> ids{4, 5};
  Container container;
  // Arguments need not follow the constructor's order: 1.5f goes to speed and 7 to count by type.
  // The two Point pointers share a type, so the first listed becomes item and the second camera.
  container.Bind<Inventory>().WithArguments(label, 1.5f, &item, static_cast<IWidget&>(gadget), ids, &camera, 7);
  label = "changed";  // arguments are stored by value
  ids.clear();
  // The Inventory is built here, after label and ids were changed, so the old values can come only
  // from the binding's own copies.
  Inventory& inventory = container.Resolve<Inventory>();
  EXPECT_EQ(inventory.item, &item);
  EXPECT_EQ(inventory.camera, &camera);
  EXPECT_EQ(inventory.speed, 1.5f);
  EXPECT_EQ(inventory.label, "inventory");
  EXPECT_EQ(&inventory.widget, static_cast<IWidget*>(&gadget));
  EXPECT_EQ(inventory.ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(inventory.count, 7);
}

class Holder {
public:
  using Inject = di::Ctor<IWidget&>;
  explicit Holder(IWidget& widget) : widget(widget) {}
  IWidget& widget;
};

TEST(Container, ExtraArgumentsMatchTheirStaticTypeExactly) {
  Gadget gadget;
  // This binding can fill Holder's parameter by itself, as the last check shows, so the first
  // Instantiate fails because of the gadget argument that fits no parameter.
  Widget bound;
  Container container;
  container.Bind<IWidget>().FromInstance(bound);
  // A Gadget& argument is kept as a Gadget*: no IWidget& parameter takes it.
  EXPECT_THROW(container.Instantiate<Holder>(gadget), di::ResolveError);
  // The cast changes the static type to IWidget, and the argument then wins over the bound widget.
  EXPECT_EQ(&container.Instantiate<Holder>(static_cast<IWidget&>(gadget))->widget, static_cast<IWidget*>(&gadget));
  EXPECT_EQ(&container.Instantiate<Holder>(std::ref(static_cast<IWidget&>(gadget)))->widget,
            static_cast<IWidget*>(&gadget));
  EXPECT_EQ(&container.Instantiate<Holder>()->widget, static_cast<IWidget*>(&bound));
}

}  // namespace ditest::bindings_tests
