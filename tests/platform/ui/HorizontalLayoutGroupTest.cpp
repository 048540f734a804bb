/*
 * Checks that a row places the children it is told to arrange side by side, centred as a block,
 * and lays them out again when one goes inactive. A listed name without a child causes a warning
 * and takes up no space.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace {

using platform::HorizontalLayoutGroup;

class HorizontalLayoutGroupTest : public testing_support::UiTest {
 protected:
  float CentreX(const platform::GameObject& go) { return platform::RectTransform::LayoutOf(go).screen().center().x; }
};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenSitCentredInOrderAndUnknownNamesAreReported) {
  auto& canvas = MakeCanvas();
  auto& row = MakeElement("Row", canvas, {240, 300}, {800, 80}, false);  // centre x 640
  auto& ok = MakeElement("Ok", row, {0, 0}, {200, 60});
  auto& cancel = MakeElement("Cancel", row, {0, 0}, {300, 60});
  auto& title = MakeElement("Title", row, {10, 0}, {100, 20});  // not in the row: left where it is
  row.SetActive(false);                                         // fields first, as content sets them, then it wakes
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.arrange = {"Ok", "Cancel", "Help"};
  group.spacing = 20;
  row.SetActive(true);
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no child \"Help\" to arrange"));
  // 200 + 20 + 300 = 520 wide, from 380 to 900.
  EXPECT_NEAR(CentreX(ok), 480.0f, 0.01f);
  // Cancel starts at 380 + 200 + 20 = 600, so its centre is 600 + 150.
  EXPECT_NEAR(CentreX(cancel), 750.0f, 0.01f);
  EXPECT_NEAR(CentreX(title), 300.0f, 0.01f);

  // The inactive child gives up its width and its spacing, leaving 200 to centre on 640.
  cancel.SetActive(false);
  Frames(1);
  EXPECT_NEAR(CentreX(ok), 640.0f, 0.01f) << "alone, it sits in the middle";
}

}  // namespace
