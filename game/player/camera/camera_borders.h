#pragma once
// How far the look may turn (degrees): up and down from level, left and right of
// the yaw AngleXOrigin.
namespace game {

struct CameraBorders {
  float UpperVerticalLimit = 80;
  float LowerVerticalLimit = 70;
  float LeftHorizontalLimit = 180;
  float RightHorizontalLimit = 180;
  float AngleXOrigin = 0;

  template <class V>
  void Fields(V& v) {
    v("UpperVerticalLimit", UpperVerticalLimit);
    v("LowerVerticalLimit", LowerVerticalLimit);
    v("LeftHorizontalLimit", LeftHorizontalLimit);
    v("RightHorizontalLimit", RightHorizontalLimit);
    v("AngleXOrigin", AngleXOrigin);
  }
};

}  // namespace game
