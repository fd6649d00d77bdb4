/*
 * Fixes the exact text of the errors the container throws when a request or an injection cannot be
 * met. Each row of the table holds an action that must throw and the whole message expected, and
 * one test body runs it on a fresh container. The small classes ahead of the table have needs that
 * fail in their row, such as a named service, a bare float or each other. A last test covers two
 * bindings that are not ambiguous because they sit in different containers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/di/fixtures.h"

namespace ditest::errors_tests {

using namespace ditest;

using di::Container;

class NeedsNamed {
public:
  using Inject = di::Ctor<di::Id<Widget&, "Named">>;
  explicit NeedsNamed(Widget&) {}
};
class NeedsFloat {
public:
  using Inject = di::Ctor<float>;
  explicit NeedsFloat(float) {}
};
class NeedsWidget {
public:
  using Inject = di::Ctor<IWidget&>;
  explicit NeedsWidget(IWidget&) {}
};
class CycleB;
class CycleA {
public:
  using Inject = di::Ctor<CycleB&>;
  explicit CycleA(CycleB&) {}
};
class CycleB {
public:
  using Inject = di::Ctor<CycleA&>;
  explicit CycleB(CycleA&) {}
};
class NoDefault {
public:
  // Declaring this constructor removes the implicit default one, and there is no Inject alias, so
  // the container has no way to build the class.
  explicit NoDefault(int) {}
};

struct ErrorCase {
  const char* name;
  std::function<void(Container&)> act;
  const char* message;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, ThrowResolveErrorWithTheirMessage) {
  const ErrorCase& error = GetParam();
  Container container;
  try {
    error.act(container);
    // Reached when the action did not throw. FAIL leaves the test; an exception of another type
    // passes the catch below and is reported by the test framework.
    FAIL() << "no error";
  } catch (const di::ResolveError& e) {
    EXPECT_EQ(std::string(e.what()), error.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Container, Errors,
    ::testing::Values(
        ErrorCase{"Unbound", [](Container& c) { c.Resolve<Widget>(); },
                  "Unable to resolve Widget (identifier: none, consumer: none): no visible binding"},
        ErrorCase{"UnboundIdentifier",
                  [](Container& c) {
                    // An unidentified Widget is bound so that the message proves it does not stand
                    // in for the named one.
                    c.Bind<Widget>();
                    c.Instantiate<NeedsNamed>();
                  },
                  "Unable to resolve Widget (identifier: \"Named\", consumer: NeedsNamed): no visible binding"},
        ErrorCase{"Ambiguous",
                  [](Container& c) {
                    c.Bind<IWidget>().To<Widget>();
                    c.Bind<IWidget>().To<Gadget>();
                    // Not counted in the message: a request without an identifier finds two
                    // matches, not three.
                    c.Bind<IWidget>().To<Gadget>().WithId("Named");
                    c.Instantiate<NeedsWidget>();
                  },
                  "Unable to resolve IWidget (identifier: none, consumer: NeedsWidget): 2 visible bindings match "
                  "(Widget, Gadget)"},
        ErrorCase{"MissingValue", [](Container& c) { c.Instantiate<NeedsFloat>(); },
                  "Unable to resolve float (identifier: none, consumer: NeedsFloat): no extra argument of this type "
                  "is left"},
        ErrorCase{"UnusedArgument",
                  [](Container& c) {
                    // Widget has no constructor parameters, so the 3 is left over, and this is
                    // reported when the instance is requested.
                    c.Bind<Widget>().WithArguments(3);
                    c.Resolve<Widget>();
                  },
                  "Unable to inject Widget: the extra argument of type int matches no parameter"},
        ErrorCase{"NullArgumentForReference",
                  [](Container& c) { c.Instantiate<NeedsWidget>(static_cast<IWidget*>(nullptr)); },
                  "Unable to resolve IWidget (identifier: none, consumer: NeedsWidget): its extra argument is a "
                  "null pointer"},
        ErrorCase{"Circular",
                  [](Container& c) {
                    c.Bind<CycleA>();
                    c.Bind<CycleB>();
                    c.Resolve<CycleA>();
                  },
                  "Unable to create CycleA: circular dependency, it needs itself"},
        ErrorCase{"ProviderReturnsNothing",
                  [](Container& c) {
                    // The return type is spelled out because a bare nullptr would make the lambda
                    // return std::nullptr_t.
                    c.Bind<Widget>().FromMethod([](Container&) -> Widget* { return nullptr; });
                    c.Resolve<Widget>();
                  },
                  "Unable to resolve Widget (identifier: none, consumer: none): its provider returned no instance"},
        ErrorCase{"NotConstructible",
                  [](Container& c) {
                    c.Bind<NoDefault>();
                    c.Resolve<NoDefault>();
                  },
                  "Unable to construct NoDefault: it is abstract, or has neither Inject nor a default constructor; "
                  "bind it To<> a class, FromInstance or FromMethod"},
        ErrorCase{"MissingTo",
                  [](Container& c) {
                    (void)c.Bind<IWidget, IOther>();
                    // The request is for IOther, yet the message names IWidget, the first contract
                    // of the binding.
                    c.Resolve<IOther>();
                  },
                  "Unable to resolve IWidget (identifier: none, consumer: none): the binding names no class "
                  "(missing To<>)"},
        ErrorCase{"Disposed",
                  [](Container& c) {
                    // With a binding in place, the failure can come only from the disposal.
                    c.Bind<Widget>();
                    c.Dispose();
                    c.Resolve<Widget>();
                  },
                  "Unable to resolve Widget (identifier: none, consumer: none): the container is disposed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two bindings of IWidget are within the child's reach, but its own match wins and is not counted
// together with the parent's. The parent still resolves to its own Gadget.
TEST(Container, AmbiguityIsJudgedPerContainerSoAChildBindingShadowsItsParents) {
  Container parent;
  parent.Bind<IWidget>().To<Gadget>();
  Container child(&parent);
  child.Bind<IWidget>().To<Widget>();
  EXPECT_EQ(&child.Resolve<IWidget>(), child.ResolveAll<IWidget>()[0]);
  EXPECT_NE(&child.Resolve<IWidget>(), &parent.Resolve<IWidget>());
}

}  // namespace ditest::errors_tests
