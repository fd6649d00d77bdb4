#pragma once
// What the game may ask of the application it runs in: where persistent data
// lives, the platform and version texts, the target frame rate, opening a URL
// and asking to quit. The host fills it in at start; headless runs and tests
// read back what the game asked for.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
  // The folder that holds preferences and save files. Set by the host before
  // anything touches files; a trailing "/" is dropped.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string_view path);

  static const std::string& Platform();
  static void SetPlatform(std::string_view platform);
  static const std::string& Version();
  static void SetVersion(std::string_view version);

  // -1 means the platform's default rate.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Every URL is recorded in order; a host that can show one sets an opener.
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Stored: NotReachable until a host (or a test) reports a network.
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Asks the host to end the application after the current frame. Ignored
  // while the engine tears down (a component that quits when it is destroyed
  // must not leave the request behind for the next engine).
  static void Quit();
  static bool IsQuitRequested();
  static void SetQuitIgnored(bool ignored);

  // Back to the start-up state (no data path, default texts and rate, nothing
  // recorded, no opener, not reachable).
  static void Reset();
};

}  // namespace engine
