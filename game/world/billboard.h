#pragma once
// Billboard: a sign that shows a text (a world-space canvas text) or a picture
// (its renderer's material); each setter shows its part first. Nothing running
// calls them yet: they are offered to the scene.
#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace game {

class Billboard : public engine::Component {
public:
  void SetMaterial(engine::Material* material) {
    if (engine::Renderer* renderer = _renderer.Get()) {
      renderer->gameObject().SetActive(true);
      renderer->SetSharedMaterials({material});
    }
  }
  void SetText(const std::string& text) {
    if (engine::ui::Text* t = _text.Get()) {
      t->gameObject().SetActive(true);
      t->SetText(text);
    }
  }

  template <class V>
  void Fields(V& v) {
    v("_renderer", _renderer);
    v("_text", _text);
  }

private:
  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace game
