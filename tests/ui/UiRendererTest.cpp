/*
 * Draws small canvases into a painter that records its calls, then checks the order, rectangles,
 * colours and texts of what was recorded. Each test places elements in canvas pixels, calls
 * UiRenderer::Draw and reads the painter's list. That list grows from draw to draw, so a test that
 * draws again with the same painter clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../platform/ui/UiTestSupport.h"
#include "RecordingPainter.h"
#include "app/draw/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using testing::RecordingPainter;

// Holds one canvas and one recording painter per test. The default painter matches the 1280 x 720
// canvas, so expected positions are the layout numbers unscaled.
class UIRendererTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = &MakeCanvas();
  }
  platform::Text& Label(const std::string& text, platform::Vector2 topLeft, platform::Vector2 size,
                        platform::Text::Alignment alignment) {
    auto& go = MakeElement("Label", *canvas, topLeft, size, false);
    auto& label = go.AddComponent<platform::Text>();
    label.text = text;
    // Size 20 gives 10 px per byte and a 25 px line in the recording painter; the expected
    // positions and line breaks rest on these two figures.
    label.fontSize = 20;
    label.alignment = alignment;
    return label;
  }
  platform::GameObject* canvas = nullptr;
  RecordingPainter painter;
};

TEST_F(UIRendererTest, TextsAreAnchoredByTheirAlignmentAndWrapInTheirRect) {
  using A = platform::Text::Alignment;
  Label("centre", {100, 100}, {200, 100}, A::MiddleCenter);
  Label("right", {100, 300}, {200, 100}, A::LowerRight);
  // "one two" is 7 bytes, 70 px, and fits in 90 px. "three four" would be 10 bytes, 100 px, so it
  // breaks into two lines.
  Label("one two three four", {100, 500}, {90, 100}, A::UpperLeft);  // 10 px per byte: wraps
  app::UiRenderer::Draw(painter, scene());

  const auto* centre = painter.FindText("centre");
  ASSERT_NE(centre, nullptr);
  EXPECT_FLOAT_EQ(centre->at.x, 200);
  EXPECT_FLOAT_EQ(centre->at.y, 150 - 12.5f);  // one 25 px line, centred
  EXPECT_EQ(centre->align.horizontal, app::HAlign::Center);
  const auto* right = painter.FindText("right");
  ASSERT_NE(right, nullptr);
  // The anchor is the right edge, 100 + 200. Its y is the top of the line, one 25 px line above
  // the bottom edge at 400.
  EXPECT_FLOAT_EQ(right->at.x, 300);
  EXPECT_FLOAT_EQ(right->at.y, 400 - 25);
  EXPECT_EQ(painter.Texts(), (std::vector<std::string>{"centre", "right", "one two", "three", "four"}));
}

TEST_F(UIRendererTest, ImagesDrawInHierarchyOrderFadedByGroupsAndFilledByAmount) {
  auto& back = MakeElement("Back", *canvas, {0, 0}, {1280, 720});
  back.GetComponent<platform::Image>()->color = {0, 0, 1, 1};
  auto& bar = MakeElement("Bar", *canvas, {100, 100}, {400, 20});
  auto* fill = bar.GetComponent<platform::Image>();
  fill->color = {1, 0, 0, 1};
  // A quarter of the 400 px bar leaves a 100 px fill that starts at the same left edge. The
  // group's alpha of 0.5 turns 255 into 127.5, recorded as 128.
  fill->SetFillAmount(0.25f);
  bar.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  auto& off = MakeElement("Off", *canvas, {0, 0}, {10, 10});
  off.GetComponent<platform::Image>()->SetEnabled(false);
  app::UiRenderer::Draw(painter, scene());

  std::vector<const RecordingPainter::Call*> fills;
  for (const auto& c : painter.calls) {
    if (c.kind == "fill") fills.push_back(&c);
  }
  // Three elements were made but the disabled one must record nothing. This is an ASSERT because
  // the indexing below needs both entries.
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0]->color, app::Color(0, 0, 255, 255));
  EXPECT_EQ(fills[1]->color, app::Color(255, 0, 0, 128));
  EXPECT_FLOAT_EQ(fills[1]->rect.x, 100);
  EXPECT_FLOAT_EQ(fills[1]->rect.w, 100);
}

TEST_F(UIRendererTest, MasksClipTheirChildrenAndTheKeyFocusGetsAFrame) {
  auto& list = MakeElement("List", *canvas, {100, 100}, {300, 200});
  list.AddComponent<platform::RectMask>();
  MakeElement("Cell", list, {0, 0}, {300, 80});
  auto& button = MakeElement("Button", *canvas, {600, 600}, {200, 60}).AddComponent<platform::Button>();
  // An arrow key moves the key focus onto the button, and it is this focus that makes the renderer
  // draw the frame.
  Press(platform::KeyCode::DownArrow);
  app::UiRenderer::Draw(painter, scene());

  bool clipped = false;
  for (const auto& c : painter.calls) {
    if (c.kind == "clip") {
      clipped = true;
      EXPECT_FLOAT_EQ(c.rect.x, 100);
      EXPECT_FLOAT_EQ(c.rect.h, 200);
    }
  }
  EXPECT_TRUE(clipped);
  ASSERT_FALSE(painter.calls.empty());
  const auto& last = painter.calls.back();
  EXPECT_EQ(last.kind, "rect");  // the focus frame, drawn over everything
  // The button starts at x 600 and the square frame reaches 3 px beyond it.
  EXPECT_FLOAT_EQ(last.rect.x, 597);

  // A rounded control gets a rounded frame, no square corners: a closed ring of quads, each
  // sharing its sides with the next (a gap there showed as a notch at every joint), its outer
  // edge 4.5 px and its inner edge 1.5 px from the control's rounded outline all the way round.
  button.gameObject().GetComponent<platform::Image>()->shape = platform::Image::Shape::Rounded;
  button.gameObject().GetComponent<platform::Image>()->cornerRadius = 12.0f;
  painter.calls.clear();
  app::UiRenderer::Draw(painter, scene());
  std::vector<std::vector<app::PointF>> ring;
  // Walks back from the last call and stops at the first one that is not a four-point polygon.
  // This works because the frame is drawn last; inserting at the front restores the drawing order.
  for (auto c = painter.calls.rbegin(); c != painter.calls.rend() && c->kind == "polygon" && c->points.size() == 4;
       ++c) {
    ring.insert(ring.begin(), c->points);
  }
  // Distance from the control's outline: centre (700, 630), half size 100 x 30, corner radius 12.
  const auto fromControl = [](const app::PointF& p) {
    // 88 and 18 are the half sizes less the corner radius, 100 - 12 and 30 - 12. For a point at
    // (804.5, 630), qx is 16.5 and qy is -18, so the result is 16.5 + 0 - 12 = 4.5, a point on the
    // outer edge.
    const float qx = std::fabs(p.x - 700.0f) - 88.0f;
    const float qy = std::fabs(p.y - 630.0f) - 18.0f;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 12.0f;
  };
  // Also keeps the loop below from passing on an empty ring.
  ASSERT_GE(ring.size(), 8u);
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto& quad = ring[i];
    // The modulo pairs the last quad with the first, which proves the ring closed. Points 0 and 1
    // lie on the outer edge, 2 and 3 on the inner, so side 1-2 of one quad must equal side 0-3 of
    // the next. The comparison is exact, as shared corners leave no room for rounding.
    const auto& next = ring[(i + 1) % ring.size()];
    EXPECT_EQ(quad[1].x, next[0].x);
    EXPECT_EQ(quad[1].y, next[0].y);
    EXPECT_EQ(quad[2].x, next[3].x);
    EXPECT_EQ(quad[2].y, next[3].y);
    for (int k : {0, 1}) EXPECT_NEAR(fromControl(quad[static_cast<size_t>(k)]), 4.5f, 0.01f);
    for (int k : {2, 3}) EXPECT_NEAR(fromControl(quad[static_cast<size_t>(k)]), 1.5f, 0.01f);
  }
}

TEST_F(UIRendererTest, DrawingOnAnotherSizeScalesEverythingAndPointerHitsMatch) {
  auto& box = MakeElement("Box", *canvas, {100, 100}, {100, 100});
  // Twice the canvas size in both directions, so each coordinate and length doubles.
  RecordingPainter big(2560, 1440);
  app::UiRenderer::Draw(big, scene());
  ASSERT_EQ(big.calls.front().kind, "fill");
  EXPECT_FLOAT_EQ(big.calls.front().rect.x, 200);
  EXPECT_FLOAT_EQ(big.calls.front().rect.w, 200);
  auto& probe = box.AddComponent<platform::Button>();
  int clicks = 0;
  auto sub = probe.AddListener([&] { ++clicks; });
  // On the large target the box covers 200 to 400, while in canvas units it ends at 200. The click
  // at 350 hits only if pointer positions are scaled by the size last drawn.
  Click({350, 350});
  EXPECT_EQ(clicks, 1);
}

// A named picture takes the place of the plain shape: an item icon in its own colours times the
// image's tint, a fighter's blueprint as that fighter's portrait; a name with no picture keeps
// the initial on the shape.
TEST_F(UIRendererTest, PicturesReplaceThePlainShapeAndANameWithoutOneKeepsItsInitial) {
  const app::Color gunMetal(69, 90, 100);
  const app::Color rosaSkin(0xC6, 0x8B, 0x5E);
  struct Case {
    const char* sprite;
    platform::Color tint;
    app::Color shown;     // a colour the picture must use
    app::Color notShown;  // one it must not
    const char* initial;  // the mark drawn instead of a picture, or null
  };
  // The two gun cases differ only in tint: white leaves the picture's own colour, black multiplies
  // it to zero, so gunMetal must vanish. Punch has no picture and falls back to the white shape
  // with its "P".
  for (const Case& c : {Case{"UI/Icons/Gun", platform::Color::White(), gunMetal, rosaSkin, nullptr},
                        Case{"UI/Icons/Gun", platform::Color::Black(), app::Color(0, 0, 0), gunMetal, nullptr},
                        Case{"UI/Icons/Fists", platform::Color::White(), app::Color(212, 160, 23), gunMetal, nullptr},
                        Case{"Characters/Fighter2", platform::Color::White(), rosaSkin, gunMetal, nullptr},
                        Case{"UI/Icons/Punch", platform::Color::White(), app::Color(255, 255, 255), gunMetal, "P"}}) {
    SCOPED_TRACE(c.sprite);
    auto& go = MakeElement("Picture", *canvas, {100, 100}, {80, 80});
    auto* image = go.GetComponent<platform::Image>();
    image->shape = platform::Image::Shape::Circle;
    image->sprite = c.sprite;
    image->color = c.tint;
    painter.calls.clear();
    app::UiRenderer::Draw(painter, scene());
    // Compares red, green and blue but not alpha. Text calls are left out, so the colour of an
    // initial cannot pass for that of the picture or shape.
    const auto uses = [&](app::Color colour) {
      return std::any_of(painter.calls.begin(), painter.calls.end(), [&](const auto& call) {
        return call.kind != "text" && call.color.r == colour.r && call.color.g == colour.g && call.color.b == colour.b;
      });
    };
    EXPECT_TRUE(uses(c.shown));
    EXPECT_FALSE(uses(c.notShown));
    EXPECT_EQ(painter.Texts(), c.initial ? std::vector<std::string>{c.initial} : std::vector<std::string>{});
    // Each case puts its element in the same place on the shared canvas. The old one has to be
    // gone before the next draw, or its colours would be found there too; the frame lets the
    // destruction take effect.
    scene().Destroy(&go);
    Frames(1);
  }
}

}  // namespace
}  // namespace game
