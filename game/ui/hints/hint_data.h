#pragma once
// The designer-made definitions of the hints journal: one HintData per hint,
// the sets that order them, the number of parts a run may unlock per
// difficulty, and the record of which parts of a hint are unlocked.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/localization/localized_string.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/settings/game_enums.h"
#include "game/base/utils/entity_data.h"

namespace game {

// The journal tab that lists a hint.
enum class HintsTab { Items = 0, Tasks = 1 };
ENGINE_ENUM(HintsTab, Items, Tasks)

enum class VisualizationType { Visible = 0, Locked = 1, Hide = 2 };
ENGINE_ENUM(VisualizationType, Visible, Locked, Hide)

// The three parts of a hint.
enum class HintType { Description = 0, Scene = 1, Link = 2 };
ENGINE_ENUM(HintType, Description, Scene, Link)

class HintData : public engine::Asset {
public:
  engine::Sprite* Sprite() const { return _sprite.Get(); }
  const std::string& DefaultScene() const { return _defaultScene.path; }
  const engine::localization::LocalizedString& Description() const { return _description; }
  HintsTab Tab() const { return _tab; }
  VisualizationType DefaultVisibleType() const { return _defaultVisibleType; }
  // The id of the hinted entity; the empty text without one.
  const std::string& Id() const;
  EntityData* GetEntityData() const { return _entityData.Get(); }
  // The linked hints (absent references left out), in array order.
  std::vector<const HintData*> GetHints() const;
  // Their ids, in array order.
  std::vector<std::string> GetLinksKeys() const;

  template <class V>
  void Fields(V& v) {
    v("_sprite", _sprite);
    v("_defaultScene", _defaultScene);
    v("_description", _description);
    v("_entityData", _entityData);
    v("_tab", _tab);
    v("_defaultVisibleType", _defaultVisibleType);
    v("_hints", _hints);
  }

private:
  engine::Ref<engine::Sprite> _sprite;
  engine::SceneReference _defaultScene;
  engine::localization::LocalizedString _description;
  engine::Ref<EntityData> _entityData;
  HintsTab _tab = HintsTab::Items;
  VisualizationType _defaultVisibleType = VisualizationType::Visible;
  std::vector<engine::Ref<HintData>> _hints;
};

// Hints in journal order.
class HintDataSet : public engine::Asset {
public:
  // The definitions (absent references left out), in set order.
  std::vector<const HintData*> GetHints() const;

  template <class V>
  void Fields(V& v) {
    v("_hints", _hints);
  }

private:
  std::vector<engine::Ref<HintData>> _hints;
};

// How many hint parts a run may unlock, per difficulty.
class HintCountSet : public engine::Asset {
public:
  static constexpr int DefaultHintsCount = 0;
  // The difficulty's entry, or DefaultHintsCount without one.
  int GetHintsCount(Difficulty difficulty) const {
    const int* count = _difficultyHintsCount.TryGet(difficulty);
    return count ? *count : DefaultHintsCount;
  }

  template <class V>
  void Fields(V& v) {
    v("_difficultyHintsCount", _difficultyHintsCount);
  }

private:
  engine::OrderedMap<Difficulty, int> _difficultyHintsCount;
};

// Which parts of a hint are unlocked; members in this order in the unlock file.
struct HintOpening {
  bool IsDescriptionOpen = false;
  bool IsSceneOpen = false;
  bool IsLinksOpen = false;

  template <class V>
  void Fields(V& v) {
    v("IsDescriptionOpen", IsDescriptionOpen);
    v("IsSceneOpen", IsSceneOpen);
    v("IsLinksOpen", IsLinksOpen);
  }
  bool operator==(const HintOpening&) const = default;
};

}  // namespace game
