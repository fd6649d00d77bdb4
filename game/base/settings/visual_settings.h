#pragma once
// How the catch moves the view: a plain record held by the other-settings installer.
namespace game {

class VisualSettings {
public:
  // Seconds the antagonist takes to turn and face the caught player.
  float CatchCameraTime() const { return _catchCameraTime; }
  // Seconds the camera takes back to the player's camera point.
  float CatchCameraReturn() const { return _catchCameraReturn; }

  template <class V>
  void Fields(V& v) {
    v("_catchCameraTime", _catchCameraTime);
    v("_catchCameraReturn", _catchCameraReturn);
  }

private:
  float _catchCameraTime = 0.15f;
  float _catchCameraReturn = 0.5f;
};

}  // namespace game
