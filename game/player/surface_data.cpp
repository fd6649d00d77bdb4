/*
 * Picks random sounds for a surface and converts sprite rectangles into the texture regions that
 * SurfaceManager tests hits against. The regions are a stored copy, so SetTextureRect has to run
 * again after the sprites change.
 */
#include "game/player/surface_data.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

namespace {
bool RandomClip(const std::vector<engine::Ref<engine::AudioClip>>& clips, engine::AudioClip*& clip) {
  engine::Ref<engine::AudioClip> pick;
  const bool found = ExtensionUtilities::TryGetRandom(clips, pick);
  clip = pick.Get();
  return found;
}
}  // namespace

bool SurfaceData::TryGetRandomStepSound(engine::AudioClip*& clip) const { return RandomClip(_stepsSounds, clip); }
bool SurfaceData::TryGetRandomFallSound(engine::AudioClip*& clip) const { return RandomClip(_fallSounds, clip); }

void SurfaceData::SetTextureRect() {
  for (TextureRects& entry : _textureRects) {
    if (entry.NoAtlas) continue;
    // Clearing first keeps a repeated call from doubling the regions.
    entry.Rects.clear();
    for (const auto& sprite : entry.SpriteTextures) {
      engine::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
      // Skips unset sprites and textures, and keeps the divisions below from dividing by zero.
      if (!texture || texture->Width() <= 0 || texture->Height() <= 0) continue;
      const engine::Rect& r = sprite->TextureRect();
      float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
      // A 64x32 sprite at (128, 0) in a 256x256 texture becomes {0.5, 0, 0.25, 0.125}.
      entry.Rects.push_back({r.x / w, r.y / h, r.width / w, r.height / h});
    }
  }
}

}  // namespace game
