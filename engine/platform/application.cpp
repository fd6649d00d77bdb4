/*
 * Keeps one process-wide record that the host and the game share: the host's settings go in, and
 * the game's requests are kept for reading back. The getters and setters work straight on that
 * record. Apart from calling the installed URL opener, nothing here acts on the system; a quit is
 * just a flag to be polled.
 */
#include "engine/platform/application.h"

#include <utility>

namespace engine {
namespace {

struct ApplicationState {
  std::string persistentDataPath;
  std::string platform = "Linux";
  std::string version = "1.0";
  int targetFrameRate = -1;
  std::vector<std::string> openedUrls;
  std::function<void(const std::string&)> urlOpener;
  bool quitRequested = false;
  bool quitIgnored = false;
  NetworkReachability reachability = NetworkReachability::NotReachable;
};

// Built on the first call, so code that runs during static initialisation can use it too.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const std::string& Application::PersistentDataPath() { return State().persistentDataPath; }

// A lone "/" is the root folder itself and is kept: "/data//" becomes "/data", "/" stays "/".
void Application::SetPersistentDataPath(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  State().persistentDataPath = std::string(path);
}

const std::string& Application::Platform() { return State().platform; }
void Application::SetPlatform(std::string_view platform) { State().platform = std::string(platform); }
const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string_view version) { State().version = std::string(version); }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::OpenURL(std::string_view url) {
  auto& state = State();
  // Recorded before the opener runs, so a URL opened from inside it lands later in the list.
  state.openedUrls.emplace_back(url);
  // Copies: the opener may open another URL or replace itself.
  if (auto opener = state.urlOpener) opener(std::string(url));
}

const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().urlOpener = std::move(opener); }

NetworkReachability Application::InternetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Application::Quit() {
  // Ignoring quits later does not withdraw a request already made; Reset clears both flags.
  if (!State().quitIgnored) State().quitRequested = true;
}
void Application::SetQuitIgnored(bool ignored) { State().quitIgnored = ignored; }
bool Application::IsQuitRequested() { return State().quitRequested; }

// Assigns into the same object, so references the getters returned earlier stay valid and now show
// the start-up values.
void Application::Reset() { State() = ApplicationState{}; }

}  // namespace engine
