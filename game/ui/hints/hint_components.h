#pragma once
// The three part panels of the hints journal and the link buttons.
//
// A panel shows one part of the selected hint: visible (its content), locked
// (a lock over a button that asks for the rewarded video; the ads lock sprite
// when adverts run), loading (while the ad service is not ready; no button),
// or hidden (the part does not exist for this hint: neither lock nor content).
// A click of the panel's button raises OnLockImageClicked; the button is
// connected only while the panel is enabled.
//
//   DescriptionHint: the hint's description term.
//   SceneHint: the icon of the scene the hinted item lies in; no icon for the
//     scene, no part.
//   LinksHint: one button per linked hint, from a pool; from
//     `_linksCountToSlide` links on the row slides from its right end to its
//     left end in `_slideDuration` seconds of unscaled time (the journal is
//     shown while the game is paused). A click plays the button sound and
//     raises OnLinkClicked.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/localization/localize.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/spawning/simple_pooler.h"
#include "game/base/string_keys.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/hints/hint_view.h"
#include "game/ui/scenes_visualization_data.h"

namespace game {

class HintComponent : public engine::Component {
public:
  engine::Event<HintComponent&> OnLockImageClicked;

  HintType Type() const { return _type; }

  // Whether the part exists for the hint (its content set when it does).
  virtual bool TrySetHintData(Hint& hint) = 0;
  virtual void Clear() { Show(false); }
  void ShowContent() { Show(true); }
  void HideContent() { Show(false); }
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}

  void SetVisible();
  void SetLocked(bool ads);
  void SetLoading();
  void SetHidden();
  void Click() { OnLockImageClicked.Raise(*this); }

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
    v("_lockImage", _lockImage);
    v("_lockImageAds", _lockImageAds);
    v("_lockButton", _lockButton);
    v("_loading", _loading);
    v("_type", _type);
  }

protected:
  // Shows or hides the part's own content.
  virtual void Show(bool shown) = 0;
  void OnEnable() override;
  void OnDisable() override;

private:
  void ShowLoading(bool shown);
  void ShowLock(bool shown);
  void SetButton(bool enabled);

  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::Sprite> _lockImage;
  engine::Ref<engine::Sprite> _lockImageAds;
  engine::Ref<engine::ui::Image> _lockButton;
  engine::Ref<engine::ui::Image> _loading;
  HintType _type = HintType::Description;
  engine::EventToken _clickToken;
  bool _connected = false;
};

class DescriptionHint : public HintComponent {
public:
  bool TrySetHintData(Hint& hint) override;

  template <class V>
  void Fields(V& v) {
    HintComponent::Fields(v);
    v("_description", _description);
  }

private:
  void Show(bool shown) override;
  engine::Ref<engine::localization::Localize> _description;
};

class SceneHint : public HintComponent {
public:
  bool TrySetHintData(Hint& hint) override;

  template <class V>
  void Fields(V& v) {
    HintComponent::Fields(v);
    v("_scenesVisualization", _scenesVisualization);
    v("_sceneIcon", _sceneIcon);
  }

private:
  void Show(bool shown) override;
  engine::Ref<ScenesVisualizationData> _scenesVisualization;
  engine::Ref<engine::ui::Image> _sceneIcon;
};

class HintLinkButton : public engine::Component {
public:
  engine::Event<const HintData&> OnClicked;

  void SetHint(const HintData& hint);
  void Click();
  const HintData* GetHint() const { return _hint; }

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _button;
  const HintData* _hint = nullptr;
  Subscriptions _subscriptions;
};

class LinksHint : public HintComponent {
public:
  engine::Event<const HintData&> OnLinkClicked;

  void Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer, SoundsData& soundsData);

  bool TrySetHintData(Hint& hint) override;
  void Clear() override;
  void Subscribe() override;
  void Unsubscribe() override;

  void LinkClicked(const HintData& hint);

  template <class V>
  void Fields(V& v) {
    HintComponent::Fields(v);
    v("_description", _description);
    v("_linksParent", _linksParent);
    v("_linksLayout", _linksLayout);
    v("_linkTemplate", _linkTemplate);
    v("_scroll", _scroll);
    v("_linksCountToSlide", _linksCountToSlide);
    v("_slideDuration", _slideDuration);
    v("_buttonType", _buttonType);
  }

protected:
  void OnDestroy() override;

private:
  void Show(bool shown) override;
  void ReturnLinks();
  void ReturnLink(HintLinkButton& button);

  engine::Ref<engine::GameObject> _description;
  engine::Ref<engine::GameObject> _linksParent;
  engine::Ref<engine::Transform> _linksLayout;
  engine::TemplateRef<HintLinkButton> _linkTemplate;
  engine::Ref<engine::ui::ScrollRect> _scroll;
  int _linksCountToSlide = 0;
  float _slideDuration = 1;
  ButtonSoundType _buttonType = ButtonSoundType::small;
  SoundsPlayer* _soundsPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
  SimpleFactory<HintLinkButton> _imagesFactory;
  std::unique_ptr<SimplePooler<HintLinkButton>> _linksPool;
  std::vector<std::pair<engine::Ref<HintLinkButton>, engine::EventToken>> _linkTokens;
  engine::EventToken _returnToken;
  engine::Tween _tween;
};

}  // namespace game
