#pragma once
// A hints model made in memory: definitions with their ids, tabs, default
// visualizations and links, a data set in the order they were added, a count
// set, and a HintsSystem over an empty item tracker and a run record (Low
// difficulty unless the preference says otherwise). The table is empty until
// Clear() or TryLoad(), as in the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"
#include "game/ui/hints/hints_system.h"
#include "tests/support/set_field.h"

namespace game::hints_test {

struct HintsModel {
  // `pc`: off mobile (the cap applies and a new run forgets the unlocks).
  explicit HintsModel(bool pc = false) {
    if (pc) {
      testing_support::SetField(platform, "_isForcedPlatform", true);
      testing_support::SetField(platform, "_forcedPlatform", Platforms::PC);
    }
    transfer = std::make_unique<SceneTransfer>(scenes, nullptr);
    settings = std::make_unique<GameSettings>(difficulty, graphics, platform);
    state = std::make_unique<GameState>(*settings, *transfer, scenes);
    tracking = std::make_unique<ItemsTracking>(*transfer, items);
    serializer = std::make_unique<HintsSerializer>(*tracking, set);
    system = std::make_unique<HintsSystem>(*serializer, *tracking, set, counts, *state, platform);
  }
  ~HintsModel() {
    system->Dispose();
    tracking->Dispose();
    state->Dispose();
    transfer->Dispose();
  }

  // A definition appended to the set (or only made, with `inSet` false).
  HintData& Add(const std::string& id, HintsTab tab = HintsTab::Items,
                VisualizationType visible = VisualizationType::Visible, std::vector<HintData*> links = {},
                const std::string& defaultScene = "", bool inSet = true) {
    auto& entity = *entities.emplace_back(std::make_unique<EntityData>());
    testing_support::SetField(entity, "_id", id);
    auto& hint = *hints.emplace_back(std::make_unique<HintData>());
    testing_support::SetField(hint, "_entityData", engine::Ref<EntityData>(&entity));
    testing_support::SetField(hint, "_tab", tab);
    testing_support::SetField(hint, "_defaultVisibleType", visible);
    testing_support::SetField(hint, "_defaultScene", engine::SceneReference{defaultScene});
    std::vector<engine::Ref<HintData>> refs;
    for (HintData* link : links) refs.emplace_back(link);
    testing_support::SetField(hint, "_hints", refs);
    if (inSet) {
      setHints.emplace_back(&hint);
      testing_support::SetField(set, "_hints", setHints);
    }
    return hint;
  }
  EntityData& Entity(const std::string& id) {
    for (auto& entity : entities)
      if (entity->Id() == id) return *entity;
    throw std::out_of_range(id);
  }
  void SetCap(Difficulty forDifficulty, int cap) {
    engine::OrderedMap<Difficulty, int> map;
    map.Set(forDifficulty, cap);
    testing_support::SetField(counts, "_difficultyHintsCount", map);
  }
  // The inner state of an id.
  std::shared_ptr<IExecutableHintState> State(const std::string& id) const {
    for (auto& state : system->GetHints())
      if (state->Id() == id) return state;
    return nullptr;
  }

  ScenesData scenes;
  DifficultyData difficulty;
  GraphicsData graphics;
  PlatformSettings platform;
  ItemsDataCollection items;
  HintDataSet set;
  HintCountSet counts;
  std::vector<std::unique_ptr<EntityData>> entities;
  std::vector<std::unique_ptr<HintData>> hints;
  std::vector<engine::Ref<HintData>> setHints;
  std::unique_ptr<SceneTransfer> transfer;
  std::unique_ptr<GameSettings> settings;
  std::unique_ptr<GameState> state;
  std::unique_ptr<ItemsTracking> tracking;
  std::unique_ptr<HintsSerializer> serializer;
  std::unique_ptr<HintsSystem> system;
};

}  // namespace game::hints_test
