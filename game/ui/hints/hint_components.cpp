/*
 * Implements the journal's part panels and link buttons. A panel's TrySetHintData fills in its
 * content and tells whether the part exists; the SetVisible, SetLocked, SetLoading and SetHidden
 * calls then choose between content, lock and loading image through the panel's own Show. Link
 * buttons are pooled, and a click on one passes from HintLinkButton through LinksHint to
 * OnLinkClicked.
 */
#include "game/ui/hints/hint_components.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/base/ui/button_extension.h"

namespace game {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
// Resolves the reference on each call, so an absent component is skipped.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject().SetActive(shown);
}
}  // namespace

void HintComponent::OnEnable() {
  if (engine::ui::Button* button = _button.Get()) {
    _clickToken = button->onClick.AddListener([this] { Click(); });
    _connected = true;
  }
  // Runs even without a button, since a panel's own subscriptions do not depend on it.
  Subscribe();
}

void HintComponent::OnDisable() {
  if (_connected) {
    // The button may be gone by now, so it is looked up again; _connected tells whether
    // _clickToken came from a real connection.
    if (engine::ui::Button* button = _button.Get()) button->onClick.RemoveListener(_clickToken);
    _connected = false;
  }
  Unsubscribe();
}

void HintComponent::ShowLoading(bool shown) { SetShown(_loading, shown); }
void HintComponent::ShowLock(bool shown) { SetShown(_lockButton, shown); }
void HintComponent::SetButton(bool enabled) {
  if (engine::ui::Button* button = _button.Get()) button->SetInteractable(enabled);
}

void HintComponent::SetVisible() {
  ShowLoading(false);
  ShowLock(false);
  SetButton(false);
  ShowContent();
}

void HintComponent::SetLocked(bool ads) {
  ShowLoading(false);
  ShowLock(true);
  // The sprite is swapped only on the lock image; the click itself comes from _button, enabled
  // next.
  if (engine::ui::Image* lock = _lockButton.Get()) lock->SetSprite(ads ? _lockImageAds.Get() : _lockImage.Get());
  SetButton(true);
  HideContent();
}

void HintComponent::SetLoading() {
  ShowLoading(true);
  ShowLock(false);
  SetButton(false);
  HideContent();
}

void HintComponent::SetHidden() {
  // SetVisible clears the lock, the loading image and the button but also shows the content, so
  // hiding the content must come second.
  SetVisible();
  HideContent();
}

// Returns true for every hint: a description is treated as a part that exists, even when its text
// object is gone.
bool DescriptionHint::TrySetHintData(Hint& hint) {
  Show(true);
  // Its text goes before it when the scene unloads; a redraw then has nothing to show.
  engine::localization::Localize* description = _description.Get();
  if (description && description->GetComponent<engine::ui::Text>())
    description->SetTerm(hint.State()->HintData().Description().Term());
  return true;
}

void DescriptionHint::Show(bool shown) { SetShown(_description, shown); }

bool SceneHint::TrySetHintData(Hint& hint) {
  engine::Sprite* icon = nullptr;
  const ScenesVisualizationData* scenes = _scenesVisualization.Get();
  if (scenes && scenes->TryGetIconFor(hint.State()->ScenePath(), icon)) {
    Show(true);
    if (engine::ui::Image* image = _sceneIcon.Get()) image->SetSprite(icon);
    return true;
  }
  Show(false);
  SetVisible();
  return false;
}

void SceneHint::Show(bool shown) { SetShown(_sceneIcon, shown); }

void HintLinkButton::OnEnable() {
  if (engine::ui::Button* button = _button.Get()) _subscriptions.Add(ButtonExtension::OnClick(*button, [this] { Click(); }));
}

void HintLinkButton::SetHint(const HintData& hint) {
  // Only the address is kept, so the definition must outlive its use by this button.
  _hint = &hint;
  if (engine::ui::Button* button = _button.Get())
    if (auto* image = button->gameObject().GetComponent<engine::ui::Image>()) image->SetSprite(hint.Sprite());
}

void HintLinkButton::Click() {
  // A button that has not been given a hint yet ignores clicks.
  if (_hint) OnClicked.Raise(*_hint);
}

void LinksHint::Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer,
                          SoundsData& soundsData) {
  _soundsPlayer = &soundsPlayer.Get();
  _soundsData = &soundsData;
  try {
    // If the pool rejects its arguments, the error is logged with the object's path and _linksPool
    // stays null. The other methods check for that, and TrySetHintData then reports no links part.
    _linksPool = std::make_unique<SimplePooler<HintLinkButton>>(_linkTemplate, _imagesFactory);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(gameObject().Path() + ": " + e.what());
  }
}

void LinksHint::Subscribe() {
  if (_linksPool) _returnToken = _linksPool->OnReturn.Subscribe([this](HintLinkButton& button) { ReturnLink(button); });
}

void LinksHint::Unsubscribe() {
  if (_linksPool) _linksPool->OnReturn.Unsubscribe(_returnToken);
}

// Handler of the pool's OnReturn. It drops the button's click subscription, because a reused
// button that kept it would raise LinkClicked twice for one click.
void LinksHint::ReturnLink(HintLinkButton& button) {
  button.gameObject().SetActive(false);
  for (auto it = _linkTokens.begin(); it != _linkTokens.end(); ++it)
    if (it->first.Get() == &button) {
      button.OnClicked.Unsubscribe(it->second);
      _linkTokens.erase(it);
      // Erasing invalidates the iterator, so the loop must stop here.
      break;
    }
}

void LinksHint::ReturnLinks() {
  if (_linksPool) _linksPool->ReturnAll();
}

void LinksHint::OnDestroy() { ReturnLinks(); }

bool LinksHint::TrySetHintData(Hint& hint) {
  // The previous hint's buttons go back first, even if this hint turns out to have no links.
  ReturnLinks();
  const std::vector<const HintData*> links = hint.State()->HintData().GetHints();
  if (links.empty() || !_linksPool) return false;
  for (const HintData* link : links) {
    HintLinkButton* button = _linksPool->Get();
    if (engine::Transform* layout = _linksLayout.Get()) button->transform().SetParent(layout, false);
    // Sets the scale explicitly, whatever it was before the button joined the row.
    button->transform().SetLocalScale({1, 1, 1});
    button->gameObject().SetActive(true);
    button->SetHint(*link);
    _linkTokens.emplace_back(button, button->OnClicked.Subscribe([this](const HintData& data) { LinkClicked(data); }));
  }
  engine::ui::ScrollRect* scroll = _scroll.Get();
  // With _linksCountToSlide at 4, three links are placed at position 1 without a slide, while four
  // start one from 1 to 0.
  if (static_cast<int>(links.size()) < _linksCountToSlide) {
    if (scroll) scroll->SetHorizontalNormalizedPosition(1);
  } else if (scroll) {
    // Updates the layout now, so the scroll position applies to the row with its new buttons.
    engine::ui::Canvas::ForceUpdateCanvases();
    scroll->SetHorizontalNormalizedPosition(1);
    // Stops a slide left from an earlier hint, which would otherwise move the same row at the same
    // time.
    _tween.Kill();
    _tween = engine::Tweens::FromTo<float>(
                 1.0f, 0.0f, _slideDuration, [scroll](const float& value) { scroll->SetHorizontalNormalizedPosition(value); },
                 *scroll)
                 .SetIgnoreTimeScale();
  }
  return true;
}

// Unlike Show(false), this leaves _linksParent as it is and empties the row instead.
void LinksHint::Clear() {
  SetShown(_description.Get(), false);
  ReturnLinks();
}

void LinksHint::Show(bool shown) {
  SetShown(_linksParent.Get(), shown);
  SetShown(_description.Get(), shown);
}

void LinksHint::LinkClicked(const HintData& hint) {
  // The sound needs Construct to have run; the event is raised either way.
  if (_soundsPlayer && _soundsData) _soundsPlayer->PlayShot(_soundsData->GetSoundByButtonType(_buttonType));
  OnLinkClicked.Raise(hint);
}

}  // namespace game
