/*
 * Drives the application settings through their static functions, writing each one and reading it
 * back. That state belongs to the process rather than to an object, so the fixture resets it after
 * each test and a test may count on the defaults at its start. No real browser or exit is
 * involved: a URL goes into a list and to a callback, and quitting only raises a flag.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
  ~ApplicationTest() override { Application::Reset(); }
};

TEST_F(ApplicationTest, OpenedUrlsAreRecordedInOrderAndHandedToTheOpener) {
  std::vector<std::string> opened;
  // The opener holds a reference to the local list, so no URL may be opened through it once this
  // test body has returned.
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Application::OpenURL("https://example.org/a");
  Application::OpenURL("https://example.org/b");
  const std::vector<std::string> expected{"https://example.org/a", "https://example.org/b"};
  EXPECT_EQ(Application::OpenedUrls(), expected);
  EXPECT_EQ(opened, expected);
}

TEST_F(ApplicationTest, QuitIsARequestTheHostReads) {
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, SettingsAreKeptAndResetRestoresTheDefaults) {
  Application::SetPersistentDataPath("/data/game/");
  Application::SetTargetFrameRate(60);
  Application::SetVersion("2.3");
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The slash at the end was dropped: "/data/game/" reads back as "/data/game".
  EXPECT_EQ(Application::PersistentDataPath(), "/data/game");
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(Application::Version(), "2.3");
  Application::Reset();
  EXPECT_EQ(Application::PersistentDataPath(), "");
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  EXPECT_TRUE(Application::OpenedUrls().empty());
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
