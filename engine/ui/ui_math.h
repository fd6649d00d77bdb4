#pragma once
// Small numeric helpers of the UI widgets.
namespace engine::ui {

// v limited to [0, 1]; NaN gives 0.
inline float Clamp01(float v) { return v >= 0 ? (v <= 1 ? v : 1.0f) : 0.0f; }

// v limited to [lo, hi]; lo wins when the range is empty.
inline int ClampIndex(int v, int lo, int hi) { return v > hi ? (hi < lo ? lo : hi) : (v < lo ? lo : v); }

}  // namespace engine::ui
