/*
 * Checks the screen rects, draw order and group alpha that the UI layer derives from a tree of
 * canvas elements. The rect tests build elements through the fixture, set RectTransform fields and
 * read rect() back in screen pixels, with y growing downwards. The other tests build a small
 * hierarchy and walk the nodes that CanvasTree::Collect returns for the scene.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasTree.h"

namespace {

using platform::Canvas;
using platform::RectTransform;
using platform::UiRect;
using platform::Vector2;

class CanvasLayoutTest : public testing_support::UiTest {};

// One row of the rect table: the middle fields go into a RectTransform, and expected is in screen
// pixels. Anchors are fractions of the parent, and size is added to the span between them: in the
// stretched row 1280 - 40 gives the width 1240.
struct LayoutCase {
  const char* what;
  Vector2 screen;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  UiRect expected;
};

// The pivot point lands at anchor plus position, and the rect is laid out around it. For the
// bottom bar that point is at y = 720 - 10 = 710, and with the pivot on the bottom edge the top is
// 710 - 50 = 660.
TEST_F(CanvasLayoutTest, RectFollowsAnchorsPivotAndCanvasScale) {
  const LayoutCase cases[] = {
      {"centred box", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
      {"top-right corner, pivot at its corner",
       {1280, 720},
       {1, 0},
       {1, 0},
       {1, 0},
       {-24, 24},
       {72, 72},
       {1184, 24, 72, 72}},
      {"stretched with margins", {1280, 720}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
      {"bottom bar, pivot at its bottom",
       {1280, 720},
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, -10},
       {0, 50},
       {0, 660, 1280, 50}},
      // 1920x1080 is 1.5 times the reference: everything scales by 1.5.
      {"scaled up", {1920, 1080}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {810, 465, 300, 150}},
      // A 4:3 screen: the short side decides (scale 1), the extra height goes to the anchors.
      {"taller screen", {1280, 960}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {100, 40}, {590, 900, 100, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas::SetScreenSize(c.screen);
    auto& canvas = MakeCanvas();
    auto& element = MakeElement("E", canvas, {0, 0}, {0, 0});
    auto& rt = *element.GetComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    const UiRect r = rt.rect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

TEST_F(CanvasLayoutTest, ChildrenSitInsideTheirParentAndScaleWithIt) {
  auto& canvas = MakeCanvas();
  auto& panel = MakeElement("Panel", canvas, {100, 100}, {400, 200});
  auto& child = MakeElement("Child", panel, {10, 20}, {50, 50});
  EXPECT_EQ(child.GetComponent<RectTransform>()->rect(), (UiRect{110, 120, 50, 50}));

  // Scaling the panel about its pivot (its top-left corner here) scales the child's place too.
  panel.transform().SetLocalScale({2, 2, 1});
  // The offset doubles along with the size: x = 100 + 2 * 10 and y = 100 + 2 * 20.
  EXPECT_EQ(child.GetComponent<RectTransform>()->rect(), (UiRect{120, 140, 100, 100}));
}

TEST_F(CanvasLayoutTest, DrawOrderIsHierarchyOrderSkippingInactiveAndSortingCanvases) {
  auto& back = MakeCanvas("Back");
  auto& front = MakeCanvas("Front");
  front.GetComponent<Canvas>()->sortingOrder = 5;
  back.GetComponent<Canvas>()->sortingOrder = 1;
  auto& a = MakeElement("A", front, {0, 0}, {10, 10});
  auto& a1 = MakeElement("A1", a, {0, 0}, {10, 10});
  auto& b = MakeElement("B", back, {0, 0}, {10, 10});
  auto& hidden = MakeElement("Hidden", back, {0, 0}, {10, 10});
  MakeElement("UnderHidden", hidden, {0, 0}, {10, 10});
  // UnderHidden stays active itself, yet it has to drop out along with its parent.
  hidden.SetActive(false);

  std::vector<std::string> order;
  for (const auto& node : platform::CanvasTree::Collect(scene())) order.push_back(node.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Back", "B", "Front", "A", "A1"}));
  (void)a1;
  (void)b;
}

TEST_F(CanvasLayoutTest, CanvasGroupAlphaMultipliesDownTheTree) {
  auto& canvas = MakeCanvas();
  auto& outer = MakeElement("Outer", canvas, {0, 0}, {10, 10});
  auto& inner = MakeElement("Inner", outer, {0, 0}, {10, 10});
  auto& leaf = MakeElement("Leaf", inner, {0, 0}, {10, 10});
  outer.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  inner.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  // Stays negative if the leaf is missing from the collected nodes, so the check below then fails.
  float leafAlpha = -1.0f;
  for (const auto& node : platform::CanvasTree::Collect(scene())) {
    if (node.object == &leaf) leafAlpha = node.alpha;
  }
  EXPECT_FLOAT_EQ(leafAlpha, 0.25f);
}

}  // namespace
