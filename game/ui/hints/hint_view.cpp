/*
 * Draws hints as journal icons and turns clicks into selections. A Hint copies its state's sprite
 * and visualization to the view, then follows the state's events; in the other direction a button
 * click passes through HintView::Click and OnClicked to the Hint, which raises OnSelected.
 * References are resolved at each use, so a missing part of the icon is skipped.
 */
#include "game/ui/hints/hint_view.h"

#include "game/base/ui/button_extension.h"

namespace game {

void HintView::OnEnable() {
  if (engine::ui::Button* button = _button.Get()) _subscriptions.Add(ButtonExtension::OnClick(*button, [this] { Click(); }));
}

// The image on the button's own object, reached separately from _mainImage; selection colours and
// the completed look apply to this one.
engine::ui::Image* HintView::ButtonImage() const {
  engine::ui::Button* button = _button.Get();
  return button ? button->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void HintView::SetEffect(engine::ui::EffectMode mode) {
  if (engine::ui::GreyscaleEffect* effect = _effect.Get()) effect->SetMode(mode);
}

void HintView::SetButtonInteractable(bool interactable) {
  if (engine::ui::Button* button = _button.Get()) button->SetInteractable(interactable);
}

void HintView::SetImage(engine::Sprite* sprite) {
  if (engine::ui::Image* image = _mainImage.Get()) image->SetSprite(sprite);
}

void HintView::SetVisualizationType(VisualizationType type) {
  switch (type) {
    case VisualizationType::Visible:
      SetVisible();
      break;
    case VisualizationType::Locked:
      SetLocked();
      break;
    case VisualizationType::Hide:
      SetHide();
      break;
  }
}

void HintView::SetVisible() {
  SetButtonInteractable(true);
  if (engine::GameObject* lock = _lockImage.Get()) lock->SetActive(false);
  if (engine::ui::Image* image = _mainImage.Get()) image->gameObject().SetActive(true);
  SetEffect(engine::ui::EffectMode::None);
}

void HintView::SetLocked() {
  SetButtonInteractable(false);
  if (engine::GameObject* lock = _lockImage.Get()) lock->SetActive(true);
  if (engine::ui::Image* image = _mainImage.Get()) image->gameObject().SetActive(false);
  SetEffect(engine::ui::EffectMode::None);
}

// Changes only the button and the effect; the lock and the main image stay as the previous type
// left them.
void HintView::SetHide() {
  SetButtonInteractable(false);
  SetEffect(engine::ui::EffectMode::Greyscale);
}

void HintView::SetCompleted(bool completed) {
  _complited = completed;
  if (engine::GameObject* done = _done.Get()) done->SetActive(completed);
  // With false only the flag and the done mark change; the alpha, button and effect set below are
  // not restored.
  if (!completed) return;
  if (engine::ui::Image* image = ButtonImage()) image->SetAlpha(0);
  SetButtonInteractable(false);
  SetEffect(engine::ui::EffectMode::Greyscale);
}

void HintView::Select() {
  // Recolouring a completed icon could undo the zero alpha that SetCompleted gave its button
  // image.
  if (_complited) return;
  if (engine::ui::Image* image = ButtonImage()) image->SetColor(_selectedColor);
}

void HintView::Deselect() {
  if (_complited) return;
  if (engine::ui::Image* image = ButtonImage()) image->SetColor(_normalColor);
}

void HintView::Click() {
  const engine::GameObject* lock = _lockImage.Get();
  // Checked here as well as through the disabled button, because Click is public and can be called
  // directly.
  if (lock && lock->ActiveSelf()) return;
  OnClicked.Raise();
}

// Elements are only counted in, never out. With _maxElements at 3 the fourth call returns false
// and leaves the element where it was; the default of 0 accepts none. Without _parent the element
// goes under the row's own transform.
bool ContentRow::TryAddElement(engine::Transform& element) {
  if (_elementsNumber >= _maxElements) return false;
  element.SetParent(_parent ? _parent.Get() : &transform(), false);
  ++_elementsNumber;
  return true;
}

Hint::Hint(std::shared_ptr<IExecutableHintState> state, HintView& view) : _view(&view), _state(std::move(state)) {
  view.SetImage(_state->HintData().Sprite());
  SetVisualization(_state->VisualizationType());
  // The handlers capture this object, which is why Hint cannot be copied and its destructor
  // removes them.
  _subscriptions.Add(Subscribe(view.OnClicked, [this] { Click(); }))
      .Add(Subscribe(_state->OnVisualizationChanged(), [this](IHintState&) { UpdateVisualization(); }))
      .Add(Subscribe(_state->OnHintCompleted(), [this] { Done(); }));
}

int Hint::SiblingIndex() const {
  const ContentRow* row = _row.Get();
  return row ? row->transform().GetSiblingIndex() : 0;
}

void Hint::Select() {
  if (HintView* view = _view.Get()) view->Select();
}

void Hint::Deselect() {
  if (HintView* view = _view.Get()) view->Deselect();
}

void Hint::SetVisualization(VisualizationType type) {
  if (HintView* view = _view.Get()) view->SetVisualizationType(type);
}

void Hint::Done() {
  if (HintView* view = _view.Get()) view->SetCompleted(true);
}

}  // namespace game
