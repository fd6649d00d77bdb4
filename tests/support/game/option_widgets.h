#pragma once
// Option widgets built in code: a difficulty group of toggles in one toggle group
// (one DifficultyLabel per difficulty, all off) and a graphics dropdown of the
// three levels. Each object wakes only once its fields are set, as a scene would
// start it.
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "game/base/ui/label_selector.h"
#include "game/ui/widgets/difficulty_label.h"
#include "tests/support/set_field.h"

namespace testing_support {

struct DifficultyGroup {
  game::SelectDifficulty* selector = nullptr;
  std::vector<engine::ui::Toggle*> toggles;  // by difficulty value
};

inline DifficultyGroup MakeDifficultyGroup(engine::World& world, game::DifficultyDescription* description = nullptr,
                                           std::vector<game::Difficulty> values = {game::Difficulty::Ghost,
                                                                                   game::Difficulty::Low,
                                                                                   game::Difficulty::Medium,
                                                                                   game::Difficulty::Hard}) {
  DifficultyGroup group;
  auto& groupObject = world.CreateGameObject("Difficulties");
  auto& toggleGroup = groupObject.AddComponent<engine::ui::ToggleGroup>();
  toggleGroup.SetAllowSwitchOff(true);  // all off until a default is set
  std::vector<engine::Ref<game::MenuLabel<game::Difficulty>>> labels;
  for (game::Difficulty value : values) {
    auto& go = world.CreateGameObject(engine::EnumName(value));
    go.SetActive(false);
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    SetField(toggle, "isOn", false);
    toggle.SetGroup(&toggleGroup);
    auto& label = go.AddComponent<game::DifficultyLabel>();
    SetField(label, "Toggle", engine::Ref<engine::ui::Toggle>(&toggle));
    SetField(label, "_value", value);
    go.SetActive(true);
    group.toggles.push_back(&toggle);
    labels.emplace_back(&label);
  }
  auto& go = world.CreateGameObject("SelectDifficulty");
  go.SetActive(false);
  auto& selector = go.AddComponent<game::SelectDifficulty>();
  SetField(selector, "_variants", labels);
  if (description) SetField(selector, "_description", engine::Ref<game::DifficultyDescription>(description));
  go.SetActive(true);
  group.selector = &selector;
  return group;
}

inline game::SelectGraphics& MakeGraphicsDropdown(engine::World& world, engine::ui::Dropdown** dropdownOut = nullptr) {
  auto& go = world.CreateGameObject("Graphics");
  go.SetActive(false);
  auto& dropdown = go.AddComponent<engine::ui::Dropdown>();
  dropdown.AddOptions({"Low", "Medium", "High"});
  auto& select = go.AddComponent<game::SelectGraphics>();
  SetField(select, "_dropdown", engine::Ref<engine::ui::Dropdown>(&dropdown));
  go.SetActive(true);
  if (dropdownOut) *dropdownOut = &dropdown;
  return select;
}

}  // namespace testing_support
