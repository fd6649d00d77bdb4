#pragma once
// How the catch moves the view: a plain record held by the other-settings installer.
namespace game {

class VisualSettings {
public:
  // Seconds the antagonist takes to turn and face the caught player.
  float CatchCameraTime() const { return _catchCameraTime; }
  // Seconds the camera takes back to the player's camera point.
  float CatchCameraReturn() const { return _catchCameraReturn; }
  // Seconds a message sender shows its subtitle when it does not set its own time.
  float DefaultMessageTime() const { return _defaultMessageTime; }

  template <class V>
  void Fields(V& v) {
    v("_catchCameraTime", _catchCameraTime);
    v("_catchCameraReturn", _catchCameraReturn);
    v("_defaultMessageTime", _defaultMessageTime);
  }

private:
  float _catchCameraTime = 0.15f;
  float _catchCameraReturn = 0.5f;
  float _defaultMessageTime = 3.5f;
};

}  // namespace game
