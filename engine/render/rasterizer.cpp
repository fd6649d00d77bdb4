/*
 * Draws the scene into an image on the CPU. Rasterize builds one Frame, whose constructor copies
 * the camera and lighting values it needs and paints the background, then passes it each
 * registered renderer. Draw moves a mesh into eye space, DrawTriangle culls, shades and clips each
 * triangle, and Fill writes the covered pixels. The frame's depth buffer is shared by all these
 * draws, so nearer surfaces win whatever the order of renderers.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// A colour before it is turned into bytes. Channels may exceed 1, for instance under a strong sun;
// ToByte clamps them.
struct Rgbf {
  float r, g, b;
};

std::uint8_t ToByte(float c) { return static_cast<std::uint8_t>(std::nearbyint(math::Clamp01(c) * 255.0f)); }
Rgb ToRgb(const Rgbf& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b)}; }

struct Fog {
  bool on = false;
  FogMode mode = FogMode::ExponentialSquared;
  Rgbf colour{};
  float density = 0, start = 0, end = 0;

  // How much of the surface colour is left at eye depth z (1: no fog).
  float Visibility(float z) const {
    switch (mode) {
      case FogMode::Linear:
        // From 0 to 300, a depth of 75 leaves (300 - 75) / 300 = 0.75 of the surface colour. When
        // end is not beyond start the ramp becomes a hard step at end, which avoids a division by
        // zero.
        return end > start ? math::Clamp01((end - z) / (end - start)) : (z < end ? 1.0f : 0.0f);
      case FogMode::Exponential:
        return std::exp(-density * z);
      case FogMode::ExponentialSquared:
        break;
    }
    // With density 0.01 a depth of 100 gives d = 1, so about 0.37 of the surface colour is left.
    const float d = density * z;
    return std::exp(-d * d);
  }
};

// One camera's drawing of one frame.
class Frame {
public:
  Frame(const Camera& camera, RgbImage& image) : image_(image) {
    width_ = image.Width();
    height_ = image.Height();
    depth_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
    near_ = camera.NearClipPlane();
    far_ = camera.FarClipPlane();
    const float halfFov = camera.FieldOfView() * 0.5f * math::kDeg2Rad;
    // The cotangent of half the vertical field of view: 60 degrees gives about 1.73. focalX_ is
    // scaled by height over width to keep pixels square, so a 200 x 100 image gets about 0.87.
    focalY_ = 1.0 / std::tan(static_cast<double>(halfFov));
    focalX_ = focalY_ * static_cast<double>(height_) / static_cast<double>(width_);
    const Transform& t = camera.transform();
    cameraRotation_ = t.Rotation();
    // The translation applies first, then the inverse rotation. The camera's scale is left out, so
    // it does not affect the picture.
    view_ = glm::mat4_cast(math::Inverse(cameraRotation_)) * glm::translate(Matrix4(1.0f), -t.Position());
    mask_ = camera.CullingMask();

    const LightingSettings& lighting = RenderSystem::Get().lighting;
    ambient_ = {lighting.ambientLight.r, lighting.ambientLight.g, lighting.ambientLight.b};
    const float sun = lighting.sunIntensity;
    sun_ = {lighting.sunColor.r * sun, lighting.sunColor.g * sun, lighting.sunColor.b * sun};
    // Reversed so that a face turned to the sun has a positive dot product with it.
    towardSun_ = -math::Normalize(lighting.sunDirection);
    fog_.on = lighting.fog;
    fog_.mode = lighting.fogMode;
    fog_.colour = {lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b};
    fog_.density = lighting.fogDensity;
    fog_.start = lighting.fogStartDistance;
    fog_.end = lighting.fogEndDistance;

    Color background = camera.BackgroundColor();
    if (camera.ClearFlags() == CameraClearFlags::Skybox && lighting.skybox) background = lighting.skybox->GetColor();
    // Painted before the clip planes are judged, so a camera that cannot draw still leaves a plain
    // background.
    image_.Fill(ToRgb({background.r, background.g, background.b}));
    valid_ = near_ > 0 && far_ > near_ && std::isfinite(far_);
    const auto gx = static_cast<float>(kGuardBand / focalX_), gy = static_cast<float>(kGuardBand / focalY_);
    // Near plane first, then right, left, top and bottom. The right one keeps x <= gx * z, and
    // such a limit projects to kGuardBand half-widths from the centre, well outside the picture.
    planes_ = {Plane{{0, 0, 1}, -near_}, Plane{{-1, 0, gx}, 0}, Plane{{1, 0, gx}, 0}, Plane{{0, -1, gy}, 0},
               Plane{{0, 1, gy}, 0}};
    if (!valid_)
      Log::Error("Camera {0} cannot draw with clip planes from {1} to {2}", camera.gameObject().Path(), near_, far_);
  }

  void Draw(const Renderer& renderer) {
    if (!valid_) return;
    // Layer n is bit n of the culling mask: layer 3 tests the value 8.
    if (!(mask_ & (1u << static_cast<unsigned>(renderer.gameObject().Layer())))) return;
    const Mesh* mesh = renderer.DrawnMesh();
    if (!mesh) return;
    const Matrix4 model = renderer.transform().LocalToWorldMatrix();
    // A mirrored transform turns clockwise faces anticlockwise.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const Matrix4 modelView = view_ * model;
    const auto& vertices = mesh->Vertices();
    eye_.resize(vertices.size());
    // Each vertex is transformed once, however many triangles use it. eye_ is a member so its
    // storage is reused from one renderer to the next.
    for (std::size_t i = 0; i < vertices.size(); ++i) eye_[i] = math::MultiplyPoint(modelView, vertices[i]);

    // A submesh with no material slot is not drawn, and slots beyond the last submesh are ignored.
    const int slots = std::min(mesh->SubMeshCount(), renderer.MaterialCount());
    for (int s = 0; s < slots; ++s) {
      const Color c = renderer.SlotColor(s);
      const Rgbf albedo{c.r, c.g, c.b};
      const auto& triangles = mesh->GetTriangles(s);
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
                   d = static_cast<std::size_t>(triangles[t + 2]);
        // A negative index turns into a huge value in the cast, so this one comparison rejects it
        // too.
        if (a >= eye_.size() || b >= eye_.size() || d >= eye_.size()) continue;
        DrawTriangle(eye_[a], eye_[b], eye_[d], mirrored, albedo);
      }
    }
  }

private:
  void DrawTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, bool mirrored, const Rgbf& albedo) {
    Vector3 normal = math::Cross(p1 - p0, p2 - p0);
    if (mirrored) normal = -normal;
    // The camera sits at the eye-space origin: a front face's normal points back at it.
    if (math::Dot(normal, p0) >= 0) return;
    // The normal is in eye space and the sun direction in world space, so the camera's rotation
    // brings the normal back first. Faces turned from the sun keep the ambient light only.
    const float light = std::max(0.0f, math::Dot(math::Normalize(cameraRotation_ * normal), towardSun_));
    const Rgbf colour{albedo.r * (ambient_.r + sun_.r * light), albedo.g * (ambient_.g + sun_.g * light),
                      albedo.b * (ambient_.b + sun_.b * light)};

    // Clip against the near plane and a guard band around the view, so that
    // every projected corner stays within a few image sizes of the picture.
    Polygon polygon{{p0, p1, p2}, 3};
    for (const Plane& plane : planes_) {
      polygon = Clip(polygon, plane);
      if (polygon.count < 3) return;
    }
    // Clipping leaves the polygon convex, so a fan round corner 0 covers it: five corners give (0,
    // 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < polygon.count; ++i)
      Fill(polygon.corners[0], polygon.corners[static_cast<std::size_t>(i)],
           polygon.corners[static_cast<std::size_t>(i + 1)], colour);
  }

  // Keeps the eye-space points p with a·p + d >= 0.
  struct Plane {
    Vector3 a;
    float d;
    float Distance(const Vector3& p) const { return math::Dot(a, p) + d; }
  };
  // A triangle clipped by five planes has at most eight corners.
  struct Polygon {
    std::array<Vector3, 8> corners;
    int count;
  };

  // Walks the edges in order, keeping the corners on the inner side and adding a point where an
  // edge crosses the plane. Distances of 1 and -3 put that point 1 / (1 + 3) = 0.25 of the way
  // along. The divisor cannot be zero, because a crossing needs one distance below zero and the
  // other not.
  static Polygon Clip(const Polygon& in, const Plane& plane) {
    Polygon out{{}, 0};
    for (int i = 0; i < in.count; ++i) {
      const Vector3& cur = in.corners[static_cast<std::size_t>(i)];
      const Vector3& next = in.corners[static_cast<std::size_t>((i + 1) % in.count)];
      const float dc = plane.Distance(cur), dn = plane.Distance(next);
      if (dc >= 0) out.corners[static_cast<std::size_t>(out.count++)] = cur;
      if ((dc >= 0) != (dn >= 0)) out.corners[static_cast<std::size_t>(out.count++)] = cur + (next - cur) * (dc / (dc - dn));
    }
    return out;
  }

  // Screen positions in 1/256 pixel, exact in 64-bit arithmetic: within the
  // guard band they stay below 2^26, so edge products stay below 2^53.
  static constexpr int kSubpixelBits = 8;
  static constexpr std::int64_t kSubpixel = 1 << kSubpixelBits;
  static constexpr float kGuardBand = 8;  // in half-widths of the view

  struct ScreenPoint {
    std::int64_t x, y;
    double inverseZ;
  };

  ScreenPoint Project(const Vector3& p) const {
    // Rounding in the clip can leave a corner slightly in front of the near plane; the clamp keeps
    // the divisor at near_ or more.
    const double z = std::max(static_cast<double>(p.z), static_cast<double>(near_));
    // y is subtracted because image rows run downwards. At focalX_ 1 and width 200, a point with x
    // = z / 2 lands at 1.5 * 0.5 * 200 = 150.
    const double x = (1.0 + focalX_ * p.x / z) * 0.5 * width_, y = (1.0 - focalY_ * p.y / z) * 0.5 * height_;
    return {std::llround(x * kSubpixel), std::llround(y * kSubpixel), 1.0 / z};
  }

  // Pixel centres inside the triangle (top-left rule on shared edges) get the
  // colour where they are nearer than what is there.
  void Fill(const Vector3& e0, const Vector3& e1, const Vector3& e2, const Rgbf& colour) {
    ScreenPoint v0 = Project(e0), v1 = Project(e1), v2 = Project(e2);
    std::int64_t area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0) return;
    // Swapping two corners makes the area positive, so inside the triangle all three edge
    // functions are non-negative.
    if (area < 0) {
      std::swap(v1, v2);
      area = -area;
    }
    // The shift rounds down for negative positions too: -1 becomes pixel -1, where a division
    // would give 0.
    const auto pixelFloor = [](std::int64_t v) { return static_cast<int>(v >> kSubpixelBits); };
    // Corners may lie far outside the picture in the guard band; limiting the box to the image
    // keeps the writes below within its buffers.
    const int minX = std::max(0, pixelFloor(std::min({v0.x, v1.x, v2.x})));
    const int maxX = std::min(width_ - 1, pixelFloor(std::max({v0.x, v1.x, v2.x})));
    const int minY = std::max(0, pixelFloor(std::min({v0.y, v1.y, v2.y})));
    const int maxY = std::min(height_ - 1, pixelFloor(std::max({v0.y, v1.y, v2.y})));
    if (minX > maxX || minY > maxY) return;

    // A pixel on an edge belongs to it only on a top-left edge: two triangles
    // sharing an edge run along it in opposite directions, so exactly one owns it.
    const std::int64_t bias0 = IsTopLeft(v1, v2) ? 0 : -1, bias1 = IsTopLeft(v2, v0) ? 0 : -1,
                       bias2 = IsTopLeft(v0, v1) ? 0 : -1;
    // Each edge function grows by (b.y - a.y) per pixel to the right.
    const std::int64_t step0 = (v2.y - v1.y) * kSubpixel, step1 = (v0.y - v2.y) * kSubpixel,
                       step2 = (v1.y - v0.y) * kSubpixel;
    const double inverseArea = 1.0 / static_cast<double>(area);
    const Rgb plain = ToRgb(colour);
    std::uint8_t* bytes = image_.MutableBytes().data();
    for (int y = minY; y <= maxY; ++y) {
      // Samples are taken at pixel centres: pixel 3 is tested at 3 * 256 + 128 = 896.
      const std::int64_t py = y * kSubpixel + kSubpixel / 2, px = minX * kSubpixel + kSubpixel / 2;
      // Each weight belongs to the corner opposite its edge. Without the biases the three add up
      // to area.
      std::int64_t w0 = Edge(v1, v2, px, py) + bias0, w1 = Edge(v2, v0, px, py) + bias1,
                   w2 = Edge(v0, v1, px, py) + bias2;
      for (int x = minX; x <= maxX; ++x, w0 += step0, w1 += step1, w2 += step2) {
        // The OR has its sign bit set when any weight is negative. A bias of -1 turns a weight of
        // exactly 0 negative, which is how a centre on an edge that is not top-left is refused.
        if ((w0 | w1 | w2) < 0) continue;
        // 1/z, unlike z, varies linearly across the screen, so the reciprocals are blended and
        // then inverted. Halfway between depths 2 and 4 this gives 1 / 0.375, about 2.67. The
        // biases are taken off again so they do not skew the blend.
        const double inverseZ =
            (static_cast<double>(w0 - bias0) * v0.inverseZ + static_cast<double>(w1 - bias1) * v1.inverseZ +
             static_cast<double>(w2 - bias2) * v2.inverseZ) *
            inverseArea;
        const auto z = static_cast<float>(1.0 / inverseZ);
        // The far plane is not among the clip planes, so it is applied here, before the pixel can
        // claim any depth.
        if (z > far_) continue;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        // Depth 0 marks a pixel nothing has covered yet.
        if (depth_[i] != 0 && z >= depth_[i]) continue;
        // Equal depths were skipped above, so of two surfaces at the same depth the one drawn
        // first stays.
        depth_[i] = z;
        Rgb out = plain;
        if (fog_.on) {
          const float k = fog_.Visibility(z);
          // Fog mixes with the unclamped colour, not with plain: 1.5 at k = 0.5 over fog of 0.5
          // gives 1.0.
          out = ToRgb({fog_.colour.r + (colour.r - fog_.colour.r) * k, fog_.colour.g + (colour.g - fog_.colour.g) * k,
                       fog_.colour.b + (colour.b - fog_.colour.b) * k});
        }
        bytes[i * 3] = out.r;
        bytes[i * 3 + 1] = out.g;
        bytes[i * 3 + 2] = out.b;
      }
    }
  }

  // Twice the signed area of (a, b, p), in square subpixels.
  static std::int64_t Edge(const ScreenPoint& a, const ScreenPoint& b, std::int64_t px, std::int64_t py) {
    return (px - a.x) * (b.y - a.y) - (py - a.y) * (b.x - a.x);
  }
  // With a positive area the inside lies right of an edge whose y grows, making it a left edge,
  // and below a level edge running towards smaller x, making it a top edge.
  static bool IsTopLeft(const ScreenPoint& a, const ScreenPoint& b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx < 0) || dy > 0;
  }

  RgbImage& image_;
  int width_ = 0, height_ = 0;
  // Eye depth of the nearest surface so far, row by row from the top, one entry a pixel.
  std::vector<float> depth_;
  std::vector<Vector3> eye_;
  std::array<Plane, 5> planes_{};
  float near_ = 0, far_ = 0;
  double focalX_ = 1, focalY_ = 1;
  Quaternion cameraRotation_{1, 0, 0, 0};
  Matrix4 view_{1.0f};
  std::uint32_t mask_ = 0;
  Rgbf ambient_{}, sun_{};
  Vector3 towardSun_{0, 1, 0};
  Fog fog_;
  // When false, Draw does nothing and the image keeps its background.
  bool valid_ = true;
};

}  // namespace

void Rasterize(const Camera& camera, RgbImage& image) {
  Frame frame(camera, image);
  for (const Renderer* renderer : RenderSystem::Get().Renderers()) frame.Draw(*renderer);
}

}  // namespace engine
