#pragma once
// SurfaceData: one kind of ground (wood, grass...) with its step and fall sounds
// and the texture regions that belong to it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace game {

// Regions of one texture (an atlas or a plain texture) that belong to a surface.
struct TextureRects {
  std::vector<engine::Ref<engine::Sprite>> SpriteTextures;  // atlas regions
  engine::Ref<engine::Texture> OriginalTexture;
  std::vector<engine::Rect> Rects;  // in texture coordinates 0..1, filled by SurfaceData::SetTextureRect
  // The whole texture belongs to the surface, whatever the regions say; when
  // false, only the regions are claimed (an entry with no regions claims nothing).
  bool NoAtlas = false;

  template <class V>
  void Fields(V& v) {
    v("SpriteTextures", SpriteTextures);
    v("OriginalTexture", OriginalTexture);
    v("Rects", Rects);
    v("NoAtlas", NoAtlas);
  }
};

class SurfaceData : public engine::Asset {
public:
  const std::vector<TextureRects>& GetTextureRects() const { return _textureRects; }
  std::vector<TextureRects>& GetTextureRects() { return _textureRects; }
  const std::vector<engine::Ref<engine::AudioClip>>& StepsSounds() const { return _stepsSounds; }
  const std::vector<engine::Ref<engine::AudioClip>>& FallSounds() const { return _fallSounds; }
  void SetStepsSounds(std::vector<engine::Ref<engine::AudioClip>> clips) { _stepsSounds = std::move(clips); }
  void SetFallSounds(std::vector<engine::Ref<engine::AudioClip>> clips) { _fallSounds = std::move(clips); }

  // A uniformly random clip of the list; false (and null) when the list is empty.
  bool TryGetRandomStepSound(engine::AudioClip*& clip) const;
  bool TryGetRandomFallSound(engine::AudioClip*& clip) const;

  // Fills each atlas entry's Rects from its sprites: the sprite's pixel rectangle
  // divided by the texture's width and height.
  void SetTextureRect();

  template <class V>
  void Fields(V& v) {
    v("_textureRects", _textureRects);
    v("_stepsSounds", _stepsSounds);
    v("_fallSounds", _fallSounds);
  }

private:
  std::vector<TextureRects> _textureRects;
  std::vector<engine::Ref<engine::AudioClip>> _stepsSounds;
  std::vector<engine::Ref<engine::AudioClip>> _fallSounds;
};

}  // namespace game
