#include "engine/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/log.h"
#include "tests/support/scratch_folder.h"

namespace engine::desktop {
namespace {

TEST(ScreenshotTest, WritePngKeepsEveryPixel) {
  Image img(3, 2, {10, 20, 30, 255});
  img.SetPixel(2, 1, {200, 100, 50, 255});
  const auto file = korvane_test::ProcessTemporaryPath("korvane_screenshot_test", ".png");
  ASSERT_TRUE(WritePng(img, file));
  int w = 0, h = 0, n = 0;
  unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 24), img.rgba);
  stbi_image_free(back);
  std::filesystem::remove(file);
}

TEST(ScreenshotTest, EmptyImagesAndUnwritablePlacesFailWithALoggedError) {
  LogCapture capture;
  EXPECT_FALSE(WritePng(Image{}, korvane_test::ProcessTemporaryPath("korvane_empty", ".png")));
  EXPECT_FALSE(WritePng(Image(2, 2), "/nonexistent-folder/shot.png"));
  int errors = 0;
  for (const LogEntry& e : capture.Entries()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace engine::desktop
