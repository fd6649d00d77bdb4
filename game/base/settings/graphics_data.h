#pragma once
// The switches of each graphics level, and the asset that holds the three.
#include "engine/render/material.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace game {

class GraphicsSettings : public engine::Asset {
public:
  // The shader of the materials that follow the graphics level (none: they keep theirs).
  engine::Shader* Shader() const { return _shader.Get(); }
  bool PostProcessing() const { return _postProcessing; }
  bool FlareLair() const { return _flareLair; }
  bool LaightBeam() const { return _laightBeam; }

  template <class V>
  void Fields(V& v) {
    v("_shader", _shader);
    v("_postProcessing", _postProcessing);
    v("_flareLair", _flareLair);
    v("_laightBeam", _laightBeam);
  }

private:
  engine::Ref<engine::Shader> _shader;
  bool _postProcessing = false;
  bool _flareLair = false;
  bool _laightBeam = false;
};

class GraphicsData : public engine::Asset {
public:
  const GraphicsSettings& Low() const { return *_low; }
  const GraphicsSettings& Medium() const { return *_medium; }
  const GraphicsSettings& High() const { return *_high; }

  // Every level needs its settings: content without one is rejected.
  void OnLoaded() override;

  template <class V>
  void Fields(V& v) {
    v("_low", _low);
    v("_medium", _medium);
    v("_high", _high);
  }

private:
  engine::Ref<GraphicsSettings> _low, _medium, _high;
};

}  // namespace game
