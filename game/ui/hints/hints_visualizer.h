#pragma once
// HintsVisualizer: fills the Hints page from the hints model and keeps its
// selection current, shown or not.
//
// Each hint's icon goes into a row of its tab (a new row when the last is
// full). The selection follows the model (a hint whose visualization changed,
// a batch of updates, the current hint done) and the player: picking up an
// item, or looking at anything but an item or a basket section, selects its
// hint when it is visible and not done, scrolls to it and raises
// OnHintChanged. A link button selects its hint whatever its visualization.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/content_refs.h"
#include "game/base/spawning/runtime_factory.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"
#include "game/ui/hints/hint_view.h"
#include "game/ui/hints/hints_system.h"
#include "game/ui/hints/hints_table.h"

namespace game {

class Item;

class HintsVisualizer : public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<HintsSystem&, HintsTable&, engine::TemplateRef<HintView>, engine::TemplateRef<ContentRow>,
                                  IRuntimeFactory<HintView>&, Interactor&, Player&>;
  // Throws when a hint's tab is unknown or a row takes no icon ("Row must have at least one cell").
  HintsVisualizer(HintsSystem& hintsSystem, HintsTable& table, engine::TemplateRef<HintView> hintTemplate,
                  engine::TemplateRef<ContentRow> rowTemplate, IRuntimeFactory<HintView>& factory, Interactor& interactor,
                  Player& player);

  engine::Event<> OnHintChanged;

  void Initialize() override;
  void Dispose() override;

  bool CanVisualize(const Hint& hint) const;
  void UpdateVisual(IHintState& state);
  void SelectCurrentTabHint(HintsTab tab);
  void UpdateCurrentVisual();
  void HintDone(IHintState& state);
  void TrySelect(IInteractable& interactable);
  void Select(Hint& hint) { _table.TrySelect(&hint); }
  void SelectLink(const HintData& hint);
  void GetInSight(IInteractable& interactable);
  void PickUpItem(Item& item);

  // The journal's hint of an id, or none.
  Hint* FindHint(const std::string& id) const;

private:
  struct TabRows {
    engine::Transform* parent = nullptr;
    ContentRow* row = nullptr;
  };
  void CreateHints();
  void CreateHint(const std::shared_ptr<IExecutableHintState>& state, TabRows& rows);
  ContentRow& NewRow(engine::Transform* parent);

  IRuntimeFactory<HintView>& _factory;
  HintsSystem& _hintsSystem;
  HintsTable& _table;
  engine::TemplateRef<HintView> _hintTemplate;
  engine::TemplateRef<ContentRow> _rowTemplate;
  Interactor& _interactor;
  Player& _player;
  engine::OrderedMap<std::string, std::unique_ptr<Hint>> _hints;
  std::vector<SubscriptionPtr> _hintSelections;
  Subscriptions _subscriptions;
};

}  // namespace game
