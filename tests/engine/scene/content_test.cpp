/*
 * Checks how JSON scenes, templates and assets become live objects, and how bad content is
 * refused. The component, asset and record types at the top list their fields through a Fields
 * visitor, and Register makes them known to an engine by name. The Content fixture works in two
 * steps: Load writes the files and builds the engine, then Start loads Scenes/A, so Load has to
 * come first. The first tests inspect the loaded objects; the table at the end runs one broken
 * scene per row and expects a null scene, a single error with the given text and no scene left
 * loaded.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

enum class Mood { Calm = 0, Angry = 1 };
// Lists the names content may use for a Mood: "Angry" loads as Mood::Angry, while "Sad" is refused
// as an unknown value.
ENGINE_ENUM(Mood, Calm, Angry)

class IAction {
public:
  // Needed so that an implementation owned through the interface is destroyed completely when
  // deleted through it.
  virtual ~IAction() = default;
  virtual std::string Describe() const = 0;
};

// An implementation without a GameObject. Content writes it in place as {"$type": "Say", "text":
// "boo"}, which is why it is registered as a record and not as a component.
struct Say : IAction {
  using Interfaces = di::Interfaces<IAction>;
  std::string text;
  std::string Describe() const override { return "say " + text; }
  // The visitor gets the JSON key and a reference to the member, so this one list ties the two
  // together. Renaming a key here breaks content that uses the old one.
  template <class V>
  void Fields(V& v) {
    v("text", text);
  }
};

// The same interface on a component. Content reaches it by a reference to its object, so an
// actions list can mix it with inline records.
class Lever : public Component, public IAction {
public:
  using Interfaces = di::Interfaces<IAction>;
  std::string Describe() const override { return "lever " + gameObject().Name(); }
};

// Nested by value in Probe::points. Its fields are reported with their full path, as in
// 'points[0].weight'.
struct Point {
  Vector3 position{};
  float weight = 1;
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("weight", weight);
  }
};

class Tuning : public Asset {
public:
  float speed = 0;
  // May lead back to the asset itself, as Fast does in the first test, so loading must not follow
  // it without end.
  Ref<Tuning> next;
  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("next", next);
  }
};

// Holds one member for each kind of value the loader is tested with. The initial values differ
// from what the first test's scene writes, so a field that was skipped would show up there.
class Probe : public Component {
public:
  int count = 0;
  float ratio = 0;
  bool flag = false;
  std::string label;
  Mood mood = Mood::Calm;
  Vector3 offset{};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  AnimationCurve curve;
  std::vector<Point> points;
  // Tells a key that is missing from a list that is empty: with no "maybe" in the file it stays
  // without a value.
  std::optional<std::vector<int>> maybe;
  // Keeps the order of the file, not the order of the keys: {"b": 2, "a": 1} starts with "b".
  OrderedMap<std::string, int> scores;
  OrderedMap<Mood, std::string> moods;
  Ref<GameObject> target;
  // Written as an object path like target, but resolved to the Probe on that object; an object
  // without one is an error.
  Ref<Probe> other;
  Ref<Tuning> tuning;
  // An element is either a record written in place with "$type" or a component found through
  // "$ref".
  std::vector<InterfaceRef<IAction>> actions;
  // Holds a path, yet the scene must exist: "Scenes/Z" is refused during the load of the scene
  // that mentions it.
  SceneReference next;
  TemplateRef<Probe> spawn;

  // The keys must match the content exactly, since a key not listed here is an error: "cuont"
  // fails as an unknown field instead of leaving count at 0.
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("ratio", ratio);
    v("flag", flag);
    v("label", label);
    v("mood", mood);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("curve", curve);
    v("points", points);
    v("maybe", maybe);
    v("scores", scores);
    v("moods", moods);
    v("target", target);
    v("other", other);
    v("tuning", tuning);
    v("actions", actions);
    v("next", next);
    v("spawn", spawn);
  }
};

// Must run before a scene is loaded, because content names these types by text and an unregistered
// name is an error.
void Register(TypeRegistry& types) {
  types.Component<Probe>();
  types.Component<Lever>();
  types.Asset<Tuning>();
  types.Record<Say>();
}

class Content : public ::testing::Test {
protected:
  // Builds a fresh engine over a directory holding Scenes/A with the given text and whatever more
  // adds. The lambda captures the parameters by reference, so it must not be run after Load
  // returns.
  void Load(const std::string& sceneJson, const std::function<void(const testing_support::TempDir&)>& more = {}) {
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("Scenes/A.json", sceneJson);
      // Present in each test so that a scene reference has a valid target.
      dir.Write("Scenes/B.json", R"({"objects": []})");
      // The default is an empty std::function, and calling one throws.
      if (more) more(dir);
    });
    // The registry belongs to the engine, so the types are registered anew for each engine built.
    Register((*engine_)->Types());
  }
  // Returns null when the content is refused. The first dereference goes through the unique_ptr,
  // the arrow through TestEngine to the engine.
  Scene* Start() { return (*engine_)->Scenes().LoadScene("Scenes/A"); }
  std::unique_ptr<testing_support::TestEngine> engine_;
};

TEST_F(Content, EveryFieldKindLoads) {
  // Root refers to Child and Lever, which are listed after it, so references cannot be resolved
  // until the later objects exist. Vectors appear both as arrays and as {x, y, z}.
  Load(R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": "Character", "position": [1, 2, 3], "components": [
      {"type": "Probe", "fields": {
        "count": 3, "ratio": 0.5, "flag": true, "label": "hi", "mood": "Angry",
        "offset": {"x": 1, "y": 0, "z": -1}, "turn": [0, 90, 0], "tint": "#ff000080",
        "curve": [[0, 0], [1, 2]],
        "points": [{"position": [1, 1, 1]}, {"weight": 2}],
        "scores": {"b": 2, "a": 1},
        "moods": {"Angry": "grr", "Calm": "ok"},
        "target": {"$ref": "Root/Child"},
        "other": {"$ref": "Root/Child"},
        "tuning": {"$asset": "Fast"},
        "actions": [{"$type": "Say", "text": "boo"}, {"$ref": "Lever"}],
        "next": "Scenes/B",
        "spawn": {"$template": "Crate"}
      }}]},
    {"name": "Child", "parent": "Root", "active": false, "components": [{"type": "Probe"}]},
    {"name": "Lever", "components": [{"type": "Lever"}]}
  ]})",
       [](const testing_support::TempDir& dir) {
         // The asset refers to itself, which must give back the object being loaded and not start
         // a second load.
         dir.Write("assets/Fast.json", R"({"type": "Tuning", "fields": {"speed": 9, "next": {"$asset": "Fast"}}})");
         dir.Write("templates/Crate.json", R"({"objects": [{"name": "Crate", "components": [{"type": "Probe"}]}]})");
       });
  Scene* scene = Start();
  // An ASSERT ends the test here; with an EXPECT the next line would go through a null pointer.
  ASSERT_NE(scene, nullptr);
  GameObject* root = scene->Find("Root");
  ASSERT_NE(root, nullptr);
  Probe& p = *root->GetComponent<Probe>();
  EXPECT_EQ(root->Tag(), "Player");
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(root->transform().Position(), Vector3(1, 2, 3));
  EXPECT_EQ(p.count, 3);
  EXPECT_FLOAT_EQ(p.ratio, 0.5f);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.mood, Mood::Angry);
  EXPECT_EQ(p.offset, Vector3(1, 0, -1));
  // [0, 90, 0] are Euler angles in degrees. A quarter turn about y carries the forward axis onto
  // x, so the x part comes out as about 1.
  EXPECT_NEAR((p.turn * math::kForward).x, 1.0f, 1e-5f);
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(p.curve.Evaluate(1), 2);
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_EQ(p.points[0].position, Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(p.points[1].weight, 2);
  EXPECT_FALSE(p.maybe.has_value());  // absent is not empty
  ASSERT_EQ(p.scores.size(), 2u);
  EXPECT_EQ(p.scores.begin()->first, "b");  // file order
  EXPECT_EQ(p.moods.begin()->first, Mood::Angry);
  // Child is inactive, yet both the reference and Find reach it.
  EXPECT_EQ(p.target.Get(), scene->Find("Root/Child"));
  EXPECT_EQ(p.other.Get(), scene->Find("Root/Child")->GetComponent<Probe>());
  ASSERT_TRUE(p.tuning);
  EXPECT_FLOAT_EQ(p.tuning->speed, 9);
  // Compares addresses: the same Tuning object, not a second copy with equal values.
  EXPECT_EQ(p.tuning->next.Get(), p.tuning.Get());
  ASSERT_EQ(p.actions.size(), 2u);
  EXPECT_EQ(p.actions[0]->Describe(), "say boo");
  EXPECT_EQ(p.actions[1]->Describe(), "lever Lever");
  EXPECT_EQ(p.next.path, "Scenes/B");
  ASSERT_TRUE(p.spawn);
  // Instantiating a TemplateRef<Probe> hands back the Probe of the new copy, from which its object
  // can be reached.
  Probe& copy = Instantiate(p.spawn);
  EXPECT_EQ(copy.gameObject().Name(), "Crate");
}

TEST_F(Content, TemplateInstanceTakesOverrides) {
  // An override without "object" applies to the template's root, and "Lid" picks the child. The
  // paths have two scopes: "Crate/Lid" is looked up among the template's objects, "Other" in the
  // scene, where it is listed after Box.
  Load(R"({"objects": [
    {"name": "Box", "template": "Crate", "position": [0, 5, 0], "overrides": [
      {"component": "Probe", "fields": {"count": 7, "target": {"$ref": "Other"}}},
      {"object": "Lid", "active": false}
    ]},
    {"name": "Other"}
  ]})",
       [](const testing_support::TempDir& dir) {
         dir.Write("templates/Crate.json", R"({"objects": [
           {"name": "Crate", "components": [{"type": "Probe", "fields": {"count": 1, "label": "crate", "target": {"$ref": "Crate/Lid"}}}]},
           {"name": "Lid", "parent": "Crate"}
         ]})");
       });
  Scene* scene = Start();
  ASSERT_NE(scene, nullptr);
  GameObject* box = scene->Find("Box");
  ASSERT_NE(box, nullptr);
  Probe& p = *box->GetComponent<Probe>();
  EXPECT_EQ(p.count, 7);
  // The override names count and target, so label keeps the template's value: overrides are
  // applied field by field and do not replace the component.
  EXPECT_EQ(p.label, "crate");
  EXPECT_EQ(p.target.Get(), scene->Find("Other"));
  // The template's root took the name Box, so its child is found under Box and no longer under
  // Crate.
  EXPECT_FALSE(scene->Find("Box/Lid")->ActiveSelf());
  EXPECT_EQ(box->transform().Position(), Vector3(0, 5, 0));
}

TEST_F(Content, TemplateObjectsCannotBeParentedToSceneObjects) {
  ScopedLogCapture log;
  // Host exists in the scene and is listed before Box, but a template's parent names are looked up
  // among its own objects. Lid comes first there, so nothing stands before it.
  Load(R"({"objects": [{"name": "Host"}, {"name": "Box", "template": "Crate"}]})", [](const testing_support::TempDir& dir) {
    dir.Write("templates/Crate.json", R"({"objects": [{"name": "Lid", "parent": "Host"}, {"name": "Crate"}]})");
  });
  EXPECT_EQ(Start(), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "templates/Crate.json: object 'Lid', field 'parent': no object Host listed before it"))
      << (log->Lines().empty() ? "" : log->Lines()[0].text);
}

// One row of the table: the suffix of the test's name, the text of Scenes/A.json and the error
// expected. The pointers do not own their text, so it must live as long as the table does.
struct BadCase {
  const char* name;
  const char* scene;
  const char* message;
  std::vector<std::pair<std::string, std::string>> files{};  // more content files: path, text
};

// A scene whose Probe.count is `arrays` arrays deep; the file's own structure adds six levels.
const char* NestedCount(int arrays) {
  // BadCase keeps pointers into these strings, so they are static, and a deque because push_back
  // does not move its existing elements. A vector could relocate the first text when the second is
  // added.
  static std::deque<std::string> texts;
  // For 2 arrays the value is [[]]. The six levels around it are the root, "objects", the object,
  // "components", the component and "fields", so 250 arrays reach 256 levels and 251 reach 257.
  texts.push_back(R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"count": )" +
                  std::string(static_cast<std::size_t>(arrays), '[') + std::string(static_cast<std::size_t>(arrays), ']') +
                  "}}]}]}");
  return texts.back().c_str();
}

// Takes Load and Start from Content and adds the table row as the parameter.
class BadContent : public Content, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, FailsWithOneMessageNamingFileObjectAndField) {
  ScopedLogCapture log;
  Load(GetParam().scene, [](const testing_support::TempDir& dir) {
    for (const auto& [path, text] : GetParam().files) dir.Write(path, text);
  });
  EXPECT_EQ(Start(), nullptr);
  // Exactly one: loading stops at the first problem instead of reporting its consequences as
  // further errors.
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
  // On a mismatch the first logged line is printed; the check for an empty log keeps index 0
  // valid.
  EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam().message)) << (log->Lines().empty() ? "" : log->Lines()[0].text);
  EXPECT_TRUE((*engine_)->HadFatalError());
  // Nothing half-built may stay behind: the failed scene must not count as loaded.
  EXPECT_TRUE((*engine_)->Scenes().LoadedScenes().empty());
}

// The large numbers are chosen for what narrowing would do to them. 4294967299 is 2^32 + 3 and
// would become 3 in 32 bits, and 4294967296 would become 0, a valid Mood and a plausible layer, so
// the range must be checked before the conversion. 1e300 is far beyond the largest float, about
// 3.4e38. The last argument turns a row's name into the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"UnknownType", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                "Scenes/A.json: object 'X', field 'components[0]': unknown component type Nope"},
        BadCase{"UnknownField", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
                "Scenes/A.json: object 'X', field 'cuont': unknown field"},
        BadCase{"WrongType", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"count": "3"}}]}]})",
                "Scenes/A.json: object 'X', field 'count': expected an integer, got a string"},
        BadCase{"NestedWrongType",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"points": [{"weight": true}]}}]}]})",
                "Scenes/A.json: object 'X', field 'points[0].weight': expected a number, got a boolean"},
        BadCase{"DanglingReference",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"target": {"$ref": "Y"}}}]}]})",
                "Scenes/A.json: object 'X', field 'target': dangling reference Y"},
        BadCase{"DanglingAsset",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"tuning": {"$asset": "None"}}}]}]})",
                "Scenes/A.json: object 'X', field 'tuning': dangling asset reference None"},
        BadCase{"UnknownEnum", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"mood": "Sad"}}]}]})",
                "Scenes/A.json: object 'X', field 'mood': unknown value \"Sad\""},
        BadCase{"MissingComponent",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"other": {"$ref": "Y"}}}]}, {"name": "Y"}]})",
                "Scenes/A.json: object 'X', field 'other': object 'Y' has no Probe"},
        BadCase{"UnknownScene", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"next": "Scenes/Z"}}]}]})",
                "Scenes/A.json: object 'X', field 'next': no scene Scenes/Z"},
        BadCase{"InvalidJson", R"({"objects": [)", "Scenes/A.json: invalid JSON"},
        BadCase{"UnknownObjectMember", R"({"objects": [{"name": "X", "colour": 1}]})",
                "Scenes/A.json: object 'X', field 'colour': unknown member"},
        BadCase{"ReferenceWithoutRef",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"target": {}}}]}]})",
                "Scenes/A.json: object 'X', field 'target': expected {\"$ref\": \"object path\"}"},
        BadCase{"ReferenceWithAMisspeltRef",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"other": {"$reff": "X"}}}]}]})",
                "Scenes/A.json: object 'X', field 'other': expected {\"$ref\": \"object path\"}"},
        BadCase{"AssetKeyNotAString",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"tuning": {"$asset": 3}}}]}]})",
                "Scenes/A.json: object 'X', field 'tuning': expected {\"$asset\": \"key\"}"},
        BadCase{"IntegerTooLargeForItsField",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"count": 4294967299}}]}]})",
                "Scenes/A.json: object 'X', field 'count': expected an integer from -2147483648 to 2147483647, got 4294967299"},
        BadCase{"IntegerTooLargeForAnyField",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]}]})",
                "Scenes/A.json: object 'X', field 'count': expected an integer from -2147483648 to 2147483647, got "
                "18446744073709551615"},
        BadCase{"EnumNumberOutOfRange",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"mood": 4294967296}}]}]})",
                "Scenes/A.json: object 'X', field 'mood': expected an integer from -2147483648 to 2147483647, got 4294967296"},
        BadCase{"NumberTooLargeForAFloat",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"offset": [0, 1e300, 0]}}]}]})",
                "Scenes/A.json: object 'X', field 'offset': the number 1e+300 is too large for the field"},
        BadCase{"LayerThatWouldWrapToZero", R"({"objects": [{"name": "X", "layer": 4294967296}]})",
                "Scenes/A.json: object 'X', field 'layer': unknown layer 4294967296"},
        // Only the reference keys of the format may start with "$".
        BadCase{"FieldStartingWithDollar",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"$count": 1}}]}]})",
                "Scenes/A.json: object 'X', field '$count': unknown field"},
        BadCase{"FieldsWrittenAsAReference",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"$ref": "Nope"}}]}]})",
                "Scenes/A.json: object 'X', field '$ref': unknown field"},
        BadCase{"ReferenceWithAnotherMember",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"target": {"$ref": "X", "note": 1}}}]}]})",
                "Scenes/A.json: object 'X', field 'target.note': unknown field"},
        BadCase{"EmptyRotation", R"({"objects": [{"name": "X", "rotation": {}}]})",
                "Scenes/A.json: object 'X', field 'rotation': expected {x, y, z, w}, got no x"},
        BadCase{"RotationWithoutW", R"({"objects": [{"name": "X", "rotation": {"x": 0, "y": 0, "z": 0}}]})",
                "Scenes/A.json: object 'X', field 'rotation': expected {x, y, z, w}, got no w"},
        BadCase{"RotationWithTwoAngles", R"({"objects": [{"name": "X", "rotation": [0, 90]}]})",
                "Scenes/A.json: object 'X', field 'rotation': expected Euler angles [x, y, z] or {x, y, z, w}, got an array"},
        BadCase{"VectorWithoutZ", R"({"objects": [{"name": "X", "position": {"x": 1, "y": 2}}]})",
                "Scenes/A.json: object 'X', field 'position': expected {x, y, z}, got no z"},
        BadCase{"VectorWithFourNumbers", R"({"objects": [{"name": "X", "scale": [1, 1, 1, 1]}]})",
                "Scenes/A.json: object 'X', field 'scale': expected 3 numbers, got an array"},
        // 256 levels are read as usual; one more is refused before anything walks the file.
        BadCase{"NestedToTheLimit", NestedCount(250), "Scenes/A.json: object 'X', field 'count': expected an integer, got an array"},
        BadCase{"NestedTooDeep", NestedCount(251),
                "Scenes/A.json: object 'X', field 'components[0].fields.count': nested deeper than 256 levels"},
        BadCase{"NestedTooDeepInAnAsset",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"tuning": {"$asset": "A"}}}]}]})",
                "assets/A.json: field 'speed': nested deeper than 256 levels",
                {{"assets/A.json", R"({"type": "Tuning", "fields": {"speed": )" + std::string(300, '[') + std::string(300, ']') + "}}"}}},
        // The failing asset had loaded another one first: only its own entry may leave the table.
        BadCase{"AssetFailsAfterLoadingAnother",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"tuning": {"$asset": "A"}}}]}]})",
                "assets/A.json: field 'spede': unknown field",
                {{"assets/A.json", R"({"type": "Tuning", "fields": {"next": {"$asset": "B"}, "spede": 1}})"},
                 {"assets/B.json", R"({"type": "Tuning", "fields": {"speed": 1}})"}}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
