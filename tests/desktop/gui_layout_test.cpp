/*
 * Checks the arithmetic between recorded GUI commands and the screen: where a rectangle lands, how
 * large its text is, which button lies under a point, in what order commands are painted, and
 * where text and its outline go. The tests build commands by hand with Button and pass them to the
 * layout functions, so no window is needed. Hit testing and painting must agree, because the
 * button that is painted on top has to be the one that takes the press.
 */
#include "engine/desktop/gui_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::desktop {
namespace {

// The default matrix leaves the rectangle where it is, so tests that pass none can use plain pixel
// coordinates.
GuiCommand Button(const char* text, Rect r, int depth = 0, Matrix4x4 m = {}) {
  GuiCommand c;
  c.kind = GuiCommandKind::Button;
  c.text = text;
  c.rect = r;
  c.depth = depth;
  c.matrix = m;
  return c;
}

TEST(GuiLayoutTest, ScreenRectFollowsTheReferenceScale) {
  struct Case {
    int w, h;
    Rect expected;
  };
  // (312, 250, 400, 100) on screens of twice the reference, 1280 x 720 and the reference itself.
  for (const Case& c : {Case{2048, 1536, {624, 500, 800, 200}}, Case{1280, 720, {390, 234.375f, 500, 93.75f}},
                        Case{1024, 768, {312, 250, 400, 100}}}) {
    // The axes scale separately. At 1280 x 720 the factors are 1280 / 1024 = 1.25 and 720 / 768 =
    // 0.9375, so x becomes 312 * 1.25 = 390 and y becomes 250 * 0.9375 = 234.375.
    const Rect r = ScreenRect(Button("Start", {312, 250, 400, 100}, 0, Gui::ReferenceScale(c.w, c.h)));
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.w;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.w;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.w;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.w;
  }
}

TEST(GuiLayoutTest, MirroringMatrixStillGivesAPositiveRect) {
  const Rect r = ScreenRect(Button("x", {10, 10, 20, 30}, 0, Matrix4x4::Scale({-1, 1, 1})));
  // The x edges 10 and 30 map to -10 and -30. The smaller one becomes the left edge, so the width
  // stays 20 and containment checks still work.
  EXPECT_EQ(r, Rect(-30, 10, 20, 30));
}

TEST(GuiLayoutTest, TextGrowsWithTheMatrixAndDefaultsTo14) {
  GuiCommand c = Button("x", {0, 0, 10, 10}, 0, Gui::ReferenceScale(2048, 1536));
  // No font size is set, so the default 14 is doubled by the matrix; below, 40 becomes 80 in the
  // same way.
  EXPECT_FLOAT_EQ(TextPixelSize(c), 28.0f);
  c.style.fontSize = 40;
  EXPECT_FLOAT_EQ(TextPixelSize(c), 80.0f);
  c.matrix = Matrix4x4::Scale({1, 0, 1});  // a collapsed matrix still gives a drawable size
  // The vertical scale is 0, so 40 * 0 gives 0 and the result is raised to the minimum of 1.
  EXPECT_FLOAT_EQ(TextPixelSize(c), 1.0f);
}

TEST(GuiLayoutTest, TopmostButtonIsTheLowestDepthThenTheLastDrawn) {
  const std::vector<GuiCommand> pass = {
      Button("Back", {0, 0, 100, 100}, 0), Button("Front", {0, 0, 100, 100}, -1),
      Button("Later", {0, 0, 100, 100}, 0), Button("Side", {200, 0, 50, 50}, 5)};
  // Three buttons cover this point. Front wins with depth -1, although Later was drawn after it.
  EXPECT_EQ(TopmostButtonAt(pass, 50, 50), (ButtonIdentity{"Front", 0}));
  EXPECT_EQ(TopmostButtonAt(pass, 210, 10), (ButtonIdentity{"Side", 0}));
  EXPECT_FALSE(TopmostButtonAt(pass, 150, 50).has_value());
  // The far edges belong to the neighbour, not the button.
  EXPECT_FALSE(TopmostButtonAt(pass, 250, 10).has_value());

  const std::vector<GuiCommand> equalDepth = {Button("A", {0, 0, 100, 100}), Button("B", {0, 0, 100, 100})};
  // With equal depths the later command wins, since it is painted over the earlier one.
  EXPECT_EQ(TopmostButtonAt(equalDepth, 1, 1), (ButtonIdentity{"B", 0}));
}

TEST(GuiLayoutTest, ButtonsWithTheSameTextAreToldApartByOrdinal) {
  // The buttons start at x = 22, 222, 422, 622 and 822, each 190 wide. The ordinal counts from 0
  // among buttons with the same text, so x = 830 hits the fifth button but the fourth "Locked",
  // ordinal 3.
  std::vector<GuiCommand> pass;
  for (int k = 0; k < 5; ++k)
    pass.push_back(Button(k == 0 ? "1" : "Locked", {22.0f + 200 * k, 350, 190, 80}));
  EXPECT_EQ(TopmostButtonAt(pass, 30, 360), (ButtonIdentity{"1", 0}));
  EXPECT_EQ(TopmostButtonAt(pass, 230, 360), (ButtonIdentity{"Locked", 0}));
  EXPECT_EQ(TopmostButtonAt(pass, 830, 360), (ButtonIdentity{"Locked", 3}));
}

TEST(GuiLayoutTest, LabelsAndBoxesAreNeverHit) {
  GuiCommand label = Button("Dreadmere", {0, 0, 100, 100});
  label.kind = GuiCommandKind::Label;
  GuiCommand box = label;
  box.kind = GuiCommandKind::Box;
  EXPECT_FALSE(TopmostButtonAt({label, box}, 50, 50).has_value());
}

TEST(GuiLayoutTest, PaintOrderPutsLowerDepthOnTopAndKeepsCallOrder) {
  const std::vector<GuiCommand> pass = {Button("a", {}, 0), Button("b", {}, -1), Button("c", {}, 2),
                                        Button("d", {}, 0)};
  // The result holds indices into the pass, first painted first: c at depth 2, then a and d at
  // depth 0 in call order, then b at -1 on top.
  EXPECT_EQ(PaintOrder(pass), (std::vector<std::size_t>{2, 0, 3, 1}));
  EXPECT_TRUE(PaintOrder({}).empty());
}

TEST(GuiLayoutTest, AlignTextPlacesEveryAnchor) {
  const Rect r{100, 200, 300, 100};
  struct Case {
    TextAnchor anchor;
    float x, y;
  };
  // Text 50 x 20 with a padding of 5.
  const Case cases[] = {{TextAnchor::UpperLeft, 105, 205},    {TextAnchor::UpperCenter, 225, 205},
                        {TextAnchor::UpperRight, 345, 205},   {TextAnchor::MiddleLeft, 105, 240},
                        {TextAnchor::MiddleCenter, 225, 240}, {TextAnchor::MiddleRight, 345, 240},
                        {TextAnchor::LowerLeft, 105, 275},    {TextAnchor::LowerCenter, 225, 275},
                        {TextAnchor::LowerRight, 345, 275}};
  for (const Case& c : cases) {
    // Padding counts only at the edge the text is aligned to. Right gives 100 + 300 - 5 - 50 =
    // 345, while centre gives 100 + (300 - 50) / 2 = 225 without it.
    const TextPosition p = AlignText(r, 50, 20, c.anchor, 5);
    EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.anchor);
  }
}

}  // namespace
}  // namespace engine::desktop

namespace engine::desktop {
namespace {

TEST(GuiLayoutOutlineTest, AnOutlinedStyleRingsItsTextWithEightCopiesAndAPlainOneHasNone) {
  GuiStyle plain;
  EXPECT_TRUE(OutlineOffsets(plain, 24).empty());
  GuiStyle outlined;
  outlined.outlineColor = {0, 0, 0, 200};
  for (float pixels : {8.0f, 24.0f, 56.0f, 96.0f}) {
    const std::vector<TextOffset> ring = OutlineOffsets(outlined, pixels);
    ASSERT_EQ(ring.size(), 8u) << pixels;
    // The expected reach grows with the text but is at least 1 pixel: 8 gives 1, 24 gives 2, 56
    // gives 4 and 96 gives 7.
    const float d = std::max(1.0f, std::round(pixels / 14));
    int left = 0, right = 0, up = 0, down = 0;
    for (const TextOffset& o : ring) {
      // Every copy is off the text's own place, at most d away along each axis.
      EXPECT_FALSE(o.x == 0 && o.y == 0);
      EXPECT_LE(std::abs(o.x), d);
      EXPECT_LE(std::abs(o.y), d);
      // Each comparison adds 0 or 1. With eight copies around the text, three lie on each side;
      // the two straight above and below count as neither left nor right.
      left += o.x < 0;
      right += o.x > 0;
      up += o.y < 0;
      down += o.y > 0;
    }
    // All round the glyphs, evenly.
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(up, 3);
    EXPECT_EQ(down, 3);
  }
}

}  // namespace
}  // namespace engine::desktop
