/*
 * Renders one red box through a camera and compares screenshots with what the same camera draws
 * directly. The fixture switches the camera off before each test, so a capture has to work without
 * an enabled camera. Capture is checked in memory, while Save is followed to disk, where the PNG
 * is read back and decoded, and is then made to fail in two ways.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/png.h"
#include "engine/render/screenshot.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render_testing {
namespace {

class ScreenshotTest : public RenderTest {
protected:
  ScreenshotTest() : camera_(MakeCamera()) {
    Box("Box", {0, 0, 5});
    camera_.SetEnabled(false);  // share cameras stay off
  }
  Camera& camera_;
};

TEST_F(ScreenshotTest, CaptureGivesTheCamerasViewAndPutsItsTargetBack) {
  RenderTexture own(4, 4);
  camera_.SetTargetTexture(&own);
  std::unique_ptr<Texture2D> shot = Screenshot::Capture(camera_, 1024, 1024);
  EXPECT_EQ(shot->Width(), 1024);
  EXPECT_EQ(shot->Pixels(), camera_.RenderImage(1024, 1024));
  EXPECT_EQ(shot->Pixels().Pixel(512, 512), kRed);
  EXPECT_EQ(camera_.TargetTexture(), &own);
  EXPECT_THROW(Screenshot::Capture(camera_, 0, 10), std::invalid_argument);
}

TEST_F(ScreenshotTest, SaveWritesAPngUnderTheDataPath) {
  ASSERT_TRUE(Screenshot::Save(camera_, "Shots/Image.png", 64, 32));
  const std::optional<std::string> file = Files::ReadAll("Shots/Image.png");
  ASSERT_TRUE(file);
  const std::optional<RgbImage> read =
      Png::Decode({reinterpret_cast<const std::uint8_t*>(file->data()), file->size()});
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, camera_.RenderImage(64, 32));
  // The image is written to a temporary file beside the target first, so none may remain after a
  // success.
  EXPECT_FALSE(Files::Exists("Shots/Image.png.tmp"));
}

TEST_F(ScreenshotTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(Files::WriteAtomic("Image.png", "old"));
  // A folder where the temporary file would go makes the write fail.
  ASSERT_TRUE(Files::CreateDirectory("Image.png.tmp/blocked"));
  ScopedLogCapture log;
  EXPECT_FALSE(Screenshot::Save(camera_, "Image.png", 8, 8));
  EXPECT_EQ(Files::ReadAll("Image.png"), "old");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Image.png.tmp"));

  log->Clear();
  // This path climbs out of the data folder and is refused. Without the Clear above, the first
  // failure's error would be counted too.
  EXPECT_FALSE(Screenshot::Save(camera_, "../Image.png", 8, 8));
  EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::render_testing
