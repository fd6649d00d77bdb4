#pragma once
// The icons of the hints journal.
//
// HintView: one icon. Visible: the button takes clicks, the main image shows,
// no lock. Locked: the lock shows instead of the main image and the button is
// off. Hide: the button is off and the icon grey. A completed icon shows its
// done mark, hides its button image and stays grey. A click while the lock
// shows is ignored.
// ContentRow: a row of at most `_maxElements` icons.
// Hint: an icon with the state it shows; follows the state's visualization
// and completion, and raises OnSelected when its icon is clicked.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/hints/hint_state.h"

namespace game {

class HintView : public engine::Component {
public:
  engine::Event<> OnClicked;

  void SetImage(engine::Sprite* sprite);
  void SetVisualizationType(VisualizationType type);
  void SetVisible();
  void SetLocked();
  void SetHide();
  void SetActive(bool active) { gameObject().SetActive(active); }
  void SetCompleted(bool completed);
  void Select();
  void Deselect();
  void Click();
  bool IsCompleted() const { return _complited; }

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
    v("_mainImage", _mainImage);
    v("_lockImage", _lockImage);
    v("_done", _done);
    v("_effect", _effect);
    v("_normalColor", _normalColor);
    v("_selectedColor", _selectedColor);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::ui::Image* ButtonImage() const;
  void SetEffect(engine::ui::EffectMode mode);
  void SetButtonInteractable(bool interactable);

  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Image> _mainImage;
  engine::Ref<engine::GameObject> _lockImage;
  engine::Ref<engine::GameObject> _done;
  engine::Ref<engine::ui::GreyscaleEffect> _effect;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _selectedColor = engine::Color::White();
  Subscriptions _subscriptions;
  bool _complited = false;
};

class ContentRow : public engine::Component {
public:
  int MaxElements() const { return _maxElements; }
  int ElementsNumber() const { return _elementsNumber; }
  // False when full; otherwise the element moves under the row.
  bool TryAddElement(engine::Transform& element);

  template <class V>
  void Fields(V& v) {
    v("_parent", _parent);
    v("_maxElements", _maxElements);
  }

private:
  engine::Ref<engine::Transform> _parent;
  int _maxElements = 0;
  int _elementsNumber = 0;
};

class Hint {
public:
  Hint(std::shared_ptr<IExecutableHintState> state, HintView& view);
  ~Hint() { Dispose(); }
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;

  engine::Event<Hint&> OnSelected;

  const std::shared_ptr<IExecutableHintState>& State() const { return _state; }
  HintsTab Tab() const { return _state->HintData().Tab(); }
  // The position of its row among the row's siblings; 0 without a row.
  int SiblingIndex() const;
  HintView* View() const { return _view.Get(); }

  void SetRow(ContentRow& row) { _row = &row; }
  void Select();
  void Deselect();
  void Click() { OnSelected.Raise(*this); }
  void SetVisualization(VisualizationType type);
  void UpdateVisualization() { SetVisualization(_state->VisualizationType()); }
  void Done();
  void Dispose() { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<HintView> _view;
  engine::Ref<ContentRow> _row;
  std::shared_ptr<IExecutableHintState> _state;
  Subscriptions _subscriptions;
};

}  // namespace game
