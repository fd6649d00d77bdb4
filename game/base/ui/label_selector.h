#pragma once
// Groups of toggles that stand for the values of an enumeration, and the
// graphics dropdown.
//
// MenuLabel<T>: a toggle standing for one value. While enabled it listens to its
// toggle; the toggle turning on raises OnClicked with the value (turning off
// raises nothing). Select() is the derived label's way of marking it chosen.
// Content fields: "Image", "Toggle", "_value".
//
// MenuLabelSelector<T>: while enabled it hears every label of _variants. A click
// (Click) calls OnClick, then raises OnLabelClicked. SetDefaultLabel logs
// "SetDefaultLabel {0}", selects the first label of the value and calls
// OnSetLablel; a value no label carries throws "Label does not exists". For
// difficulty labels Select turns the toggle on, so a toggle that was off comes
// back through OnClicked and OnLabelClicked as well.
// Content fields: "_variants".
//
// SelectDifficulty shows the difficulty's description (when it has one) both on a
// click and on the default; DifficultyDescription picks the mobile or the other
// platforms' term of a difficulty (none: the text stays).
// SelectGraphics: a dropdown whose option index is the level; a change raises
// OnLabelClicked, an index of no level throws. SetDefaultLabel re-translates the
// options and sets the value (raising the change when it is one).
#include <stdexcept>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/base/settings/game_enums.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/button_extension.h"
#include "game/base/utils/subscriptions.h"

namespace game {

template <class T>
class MenuLabel : public engine::Component {
public:
  engine::Event<T> OnClicked;
  engine::Ref<engine::ui::Image> Image;
  engine::Ref<engine::ui::Toggle> Toggle;

  T Value() const { return _value; }
  virtual void Select() {}

  template <class V>
  void Fields(V& v) {
    v("Image", Image);
    v("Toggle", Toggle);
    v("_value", _value);
  }

protected:
  void OnEnable() override {
    if (engine::ui::Toggle* toggle = Toggle.Get())
      _subscriptions.Add(ButtonExtension::OnValueChanged(*toggle, [this](bool on) {
        if (on) OnClicked.Raise(_value);
      }));
  }
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

  T _value{};
  Subscriptions _subscriptions;
};

template <class T>
class MenuLabelSelector : public engine::Component {
public:
  engine::Event<T> OnLabelClicked;

  void SetDefaultLabel(T value) {
    engine::Log::Info("SetDefaultLabel {0}", engine::EnumName(value));
    MenuLabel<T>* label = nullptr;
    for (const auto& variant : _variants)
      if (variant && variant->Value() == value) {
        label = variant.Get();
        break;
      }
    if (!label) throw std::runtime_error("Label does not exists");
    label->Select();
    OnSetLablel(value);
  }

  void Click(T value) {
    OnClick(value);
    OnLabelClicked.Raise(value);
  }

  template <class V>
  void Fields(V& v) {
    v("_variants", _variants);
  }

protected:
  virtual void OnSetLablel(T) {}
  virtual void OnClick(T) {}

  void OnEnable() override {
    for (const auto& variant : _variants)
      if (variant)
        _subscriptions.Add(std::make_shared<EventSubscription<engine::Event<T>, T>>(
            variant->OnClicked, [this](T value) { Click(value); }));
  }
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  std::vector<engine::Ref<MenuLabel<T>>> _variants;
  Subscriptions _subscriptions;
};

class DifficultyDescription : public engine::Component {
public:
  void Construct(PlatformSettings& platformSettings) { _platformSettings = &platformSettings; }
  void SetDescription(Difficulty difficulty);

  template <class V>
  void Fields(V& v) {
    v("_text", _text);
    v("_descriptions", _descriptions);
    v("_descriptionsPC", _descriptionsPC);
  }

private:
  engine::Ref<engine::localization::Localize> _text;
  engine::OrderedMap<Difficulty, engine::localization::LocalizedString> _descriptions;
  engine::OrderedMap<Difficulty, engine::localization::LocalizedString> _descriptionsPC;
  PlatformSettings* _platformSettings = nullptr;
};

class SelectDifficulty : public MenuLabelSelector<Difficulty> {
public:
  template <class V>
  void Fields(V& v) {
    MenuLabelSelector<Difficulty>::Fields(v);
    v("_description", _description);
  }

protected:
  void OnSetLablel(Difficulty difficulty) override { ShowDescription(difficulty); }
  void OnClick(Difficulty difficulty) override { ShowDescription(difficulty); }

private:
  void ShowDescription(Difficulty difficulty) {
    if (DifficultyDescription* description = _description.Get()) description->SetDescription(difficulty);
  }

  engine::Ref<DifficultyDescription> _description;
};

class GraphicsLabel : public MenuLabel<GraphicsLevel> {};

class SelectGraphics : public engine::Component {
public:
  engine::Event<GraphicsLevel> OnLabelClicked;

  void SetDefaultLabel(GraphicsLevel level);
  // The dropdown's value-change handler.
  void ChangeSettings(int index);

  template <class V>
  void Fields(V& v) {
    v("_dropdown", _dropdown);
    v("_localize", _localize);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Dropdown> _dropdown;
  engine::Ref<engine::localization::LocalizeDropdown> _localize;
  Subscriptions _subscriptions;
};

}  // namespace game
