#pragma once
// The software rasteriser behind Camera::Render: flat-shaded, depth-tested
// triangles of every enabled renderer on an active object in the camera's
// culling mask, drawn into an RGB image.
//
// Each triangle gets one colour: its slot colour times (ambient light + sun
// colour × intensity × the cosine between its face normal and the light),
// mixed with the fog colour by eye depth when fog is on. Back faces (a front
// face is clockwise as seen from outside) are not drawn; a mirrored transform
// flips the faces with it. Triangles are clipped at the near plane; pixels
// beyond the far plane are dropped. The background is the skybox material's
// colour when the camera clears to the skybox and there is one, else the
// camera's background colour.
#include "engine/render/rgb_image.h"

namespace engine {

class Camera;

// Draws what `camera` sees into the whole of `image`.
void Rasterize(const Camera& camera, RgbImage& image);

}  // namespace engine
