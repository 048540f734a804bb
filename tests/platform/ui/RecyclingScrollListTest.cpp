/*
 * Drives a horizontal scroll list that shows many data rows through a few reused cell views. The
 * list asks its delegate, Numbers, for the count, the sizes and a filled view per index; Numbers
 * in turn takes a new or recycled view from the list and writes the index into it. The fixture
 * leaves the delegate unset, so that a test can first change the count or the prototype;
 * SetDelegate then loads the data, and later changes need ReloadData. Tests move the list by
 * position, pointer, keys, stick or arrow calls and compare scroll positions, cell rects and
 * recorded presses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/InputNames.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/RecyclingScrollListCellView.h"
#include "platform/ui/RecyclingScrollListDelegate.h"
#include "platform/ui/Text.h"

namespace {

using platform::KeyCode;
using platform::RecyclingScrollList;
using platform::RecyclingScrollListCellView;
using platform::Vector2;

// A cell with a label and a button that reports which data it showed when pressed.
class NumberCell : public RecyclingScrollListCellView {
 public:
  // Static because the list builds the cells from a prefab, so no test can hand each one a
  // pointer. It points into the running fixture, which sets it in SetUp and clears it in TearDown.
  static inline std::vector<int>* presses = nullptr;
  platform::Text* label = nullptr;
  platform::Button* button = nullptr;
  int refreshes = 0;

  // The field names match the keys in the cell JSON. A cell authored without a button leaves that
  // pointer null, which Awake has to allow for.
  void Deserialize(platform::FieldReader& fields) override {
    fields.ReadComponent("label", label);
    fields.ReadComponent("button", button);
  }
  void Awake() override {
    if (button)
      pressed_ = button->AddListener([this] {
        // The index is read at the time of the press, not when the listener is added, because a
        // recycled view shows different data later.
        if (presses) presses->push_back(dataIndex);
      });
  }
  void RefreshCellView() override { ++refreshes; }

 private:
  // Held as a member so that the subscription ends with the cell whose `this` the listener
  // captures.
  platform::Subscription pressed_;
};

// The data source for most tests. It records each index it is asked for in `asked`, which shows
// both the order of the requests and any repeats.
class Numbers : public platform::Component, public platform::RecyclingScrollListDelegate {
 public:
  int count = 20;
  float size = 200.0f;
  std::shared_ptr<const platform::Prefab> prototype;
  std::vector<int> asked;

  int GetNumberOfCells(RecyclingScrollList&) override { return count; }
  float GetCellViewSize(RecyclingScrollList&, int) override { return size; }
  RecyclingScrollListCellView* GetCellView(RecyclingScrollList& list, int dataIndex, int) override {
    asked.push_back(dataIndex);
    // The view may have shown another index before, so name and label are both written on each
    // request. With a prototype that yields no view the cast gives null, and that null goes back
    // to the list.
    auto* view = list.GetCellView(*prototype);
    if (auto* cell = dynamic_cast<NumberCell*>(view)) {
      cell->gameObject().SetName("Cell" + std::to_string(dataIndex));
      cell->label->text = "Cell " + std::to_string(dataIndex);
    }
    return view;
  }
};

// The authored width of 100 is deliberately not the 200 that Numbers reports: the tests expect the
// list to give each cell the delegate's size.
constexpr const char* kCell = R"({
  "name": "Cell",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [100, -20]},
    {"type": "Image", "color": "#333333"},
    {"type": "NumberCell", "label": "Label", "button": "Buy"}
  ],
  "children": [
    {"name": "Label", "components": [{"type": "RectTransform", "stretch": true}, {"type": "Text"}]},
    {"name": "Buy", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -10], "sizeDelta": [120, 40]},
      {"type": "Image"}, {"type": "Button"}]}
  ]
})";

// A 500 x 200 list at (100, 100) on a 1280 x 720 canvas; cells are 200 wide by default.
class RecyclingScrollListTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The cell JSON names this type, so it has to be registered before the list builds its first
    // view.
    platform::ComponentRegistry::Register<NumberCell>("NumberCell");
    NumberCell::presses = &presses;
    auto& canvas = MakeCanvas();
    auto& element = MakeElement("List", canvas, {100, 100}, {500, 200});
    element.AddComponent<platform::RectMask>();
    list = &element.AddComponent<RecyclingScrollList>();
    numbers = &canvas.AddComponent<Numbers>();
    numbers->prototype =
        std::make_shared<platform::Prefab>("Tests/Cell", "Tests/Cell.json", nlohmann::json::parse(kCell));
  }
  void TearDown() override {
    NumberCell::presses = nullptr;
    UiTest::TearDown();
  }

  // Screen rect of the cell showing `dataIndex`.
  platform::UiRect CellRect(int dataIndex) {
    auto* view = list->ActiveCellView(dataIndex);
    EXPECT_NE(view, nullptr) << dataIndex;
    return view ? platform::RectTransform::LayoutOf(view->gameObject()).screen() : platform::UiRect{};
  }
  Vector2 ButtonCentre(int dataIndex) {
    auto* cell = dynamic_cast<NumberCell*>(list->ActiveCellView(dataIndex));
    EXPECT_NE(cell, nullptr) << dataIndex;
    return cell ? platform::RectTransform::LayoutOf(cell->button->gameObject()).screen().center() : Vector2(0.0f);
  }
  // The focus sits on a button inside a cell, and the list maps that object back to the cell's
  // data index. -1 means nothing is focused.
  int FocusedCell() {
    auto* focused = scene().FindSystem<platform::EventSystem>()->selected();
    return focused ? list->DataIndexOf(focused->gameObject()) : -1;
  }
  // The list spans x from 100 to 600; the small margin absorbs float rounding.
  bool FullyVisible(int dataIndex) {
    const auto r = CellRect(dataIndex);
    return r.x >= 100.0f - 0.01f && r.xMax() <= 600.0f + 0.01f;
  }
  // Releases at the last dragged point without a pause, so the list can still be gliding
  // afterwards. A negative x step scrolls towards the end, a positive one towards the start.
  void Drag(Vector2 from, Vector2 step, int frames) {
    PointerDown(from);
    for (int i = 1; i <= frames; ++i) DragTo(from + step * static_cast<float>(i));
    PointerUp(from + step * static_cast<float>(frames));
  }

  RecyclingScrollList* list = nullptr;
  Numbers* numbers = nullptr;
  std::vector<int> presses;
};

TEST_F(RecyclingScrollListTest, OnlyTheVisibleCellsAndOneOnEachSideHaveViewsAndViewsAreReused) {
  list->SetDelegate(numbers);
  EXPECT_EQ(list->NumberOfCells(), 20);
  EXPECT_FLOAT_EQ(list->ScrollSize(), 20 * 200.0f - 500.0f);

  int mostVisible = 0;
  // Steps of 37 are much smaller than a cell, so no cell is jumped over and views enter and leave
  // one at a time.
  for (float position = 0.0f; position <= list->ScrollSize() + 1.0f; position += 37.0f) {
    SCOPED_TRACE(position);
    list->SetScrollPosition(position);
    const auto [first, last] = list->VisibleRange();
    // The range is inclusive at both ends, hence the + 1. A 500 wide viewport over 200 wide cells
    // touches three or four: at 185 it covers 185 to 685, which is cells 0 to 3.
    mostVisible = std::max(mostVisible, last - first + 1);
    EXPECT_LE(list->ActiveCellViews().size(), static_cast<size_t>(last - first + 1) + 2);

    std::set<int> shown;
    for (auto* view : list->ActiveCellViews()) {
      shown.insert(view->dataIndex);
      EXPECT_EQ(view->gameObject().name(), "Cell" + std::to_string(view->dataIndex));
      EXPECT_EQ(dynamic_cast<NumberCell*>(view)->label->text, "Cell " + std::to_string(view->dataIndex));
      EXPECT_NEAR(CellRect(view->dataIndex).x,
                  100.0f + static_cast<float>(view->dataIndex) * 200.0f - list->ScrollPosition(), 0.01f);
      EXPECT_FLOAT_EQ(CellRect(view->dataIndex).width, 200.0f);
    }
    std::set<int> expected;
    // One spare cell on each side, cut off at the ends of the data. At position 370 cells 1 to 4
    // are visible, so 0 to 5 must have views.
    for (int i = std::max(0, first - 1); i <= std::min(19, last + 1); ++i) expected.insert(i);
    EXPECT_EQ(shown, expected);
  }
  // Twenty cells went by, but the list never built more views than it showed at once.
  EXPECT_LE(list->CellViewCount(), mostVisible + 2);
  EXPECT_EQ(list->ActiveCellView(19)->dataIndex, 19);
  // Scrolling one way, each cell was filled once, when it came next to the screen.
  std::vector<int> everyCell(20);
  for (int i = 0; i < 20; ++i) everyCell[i] = i;
  // Asking again for a cell that still had its view would show up here as a repeated index.
  EXPECT_EQ(numbers->asked, everyCell);
}

TEST_F(RecyclingScrollListTest, ClampsAtBothEndsWhetherSetDraggedOrFlung) {
  list->SetDelegate(numbers);
  list->SetScrollPosition(-80.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
  list->SetScrollPosition(1e6f);
  // 20 cells of 200 less the 500 viewport leaves 3500 to scroll.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 3500.0f);
  EXPECT_EQ(list->VisibleRange().second, 19);

  // Dragging past the end and flinging on stops at the last cell.
  Drag({550, 150}, {-60, 0}, 6);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 3500.0f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 3500.0f);
  EXPECT_FLOAT_EQ(list->velocity(), 0.0f);

  list->SetScrollPosition(300.0f);
  // From 300 this would end at -340, so the drag itself runs into the start.
  Drag({150, 150}, {80, 0}, 8);  // 640 pixels back towards the start
  Advance(2.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
  EXPECT_FLOAT_EQ(list->velocity(), 0.0f);
  EXPECT_LE(CellRect(0).x, 100.0f + 0.01f);

  // Fewer cells than fit: nothing to scroll.
  numbers->count = 2;
  // Two cells take 400 of the 500 available, so the scroll size is held at 0 instead of becoming
  // -100.
  list->ReloadData();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
  EXPECT_FLOAT_EQ(list->ScrollSize(), 0.0f);
  Drag({500, 150}, {-50, 0}, 4);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
  EXPECT_EQ(list->ActiveCellViews().size(), 2u);
}

TEST_F(RecyclingScrollListTest, ADragMovesWithThePointerGlidesOnAndDoesNotPressTheButtonItStartedOn) {
  list->SetDelegate(numbers);
  Click(ButtonCentre(1));
  EXPECT_EQ(presses, std::vector<int>{1});

  const Vector2 start = ButtonCentre(1);
  PointerDown(start);
  // Five steps of 30 to the left make the 150 pixels of scroll expected below.
  for (int i = 1; i <= 5; ++i) DragTo(start + Vector2(-30.0f * static_cast<float>(i), 0.0f));
  EXPECT_TRUE(list->isDragging());
  EXPECT_NEAR(list->ScrollPosition(), 150.0f, 0.01f);  // the content follows the pointer exactly
  PointerUp(start + Vector2(-150.0f, 0.0f));
  EXPECT_EQ(presses, std::vector<int>{1});  // released away from where it was pressed: a drag, not a press
  EXPECT_FALSE(list->isDragging());

  const float released = list->ScrollPosition();
  Advance(0.2f);
  EXPECT_GT(list->ScrollPosition(), released + 50.0f);  // inertia carries it on
  Advance(5.0f);
  EXPECT_FLOAT_EQ(list->velocity(), 0.0f);
  const float settled = list->ScrollPosition();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), settled);

  // A touch catches a fling, and the cells take presses again after a drag.
  Drag({550, 150}, {-40, 0}, 5);
  // Lets the fling run for a moment, so that there is movement for the touch to catch.
  Frames(2);
  PointerDown({350, 150});
  const float caught = list->ScrollPosition();
  Frames(10);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), caught);
  PointerUp({350, 150});
  // The fling may have left cells cut off at the edge, so the list jumps to a known cell before
  // its button is clicked.
  const int visible = list->VisibleRange().first + 1;
  list->JumpToDataIndex(visible);
  Click(ButtonCentre(visible));
  EXPECT_EQ(presses, (std::vector<int>{1, visible}));
}

TEST_F(RecyclingScrollListTest, KeysAndTheJoypadWalkTheFocusThroughEveryCellScrollingEachIntoView) {
  numbers->count = 6;
  list->SetDelegate(numbers);
  Press(KeyCode::RightArrow);  // the first key only focuses
  ASSERT_EQ(FocusedCell(), 0);
  // The focus checks are assertions because each key press starts from the cell the last one
  // reached.
  for (int i = 1; i < 6; ++i) {
    Press(KeyCode::RightArrow);
    ASSERT_EQ(FocusedCell(), i);
    EXPECT_TRUE(FullyVisible(i)) << i;
  }
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
  Press(KeyCode::RightArrow);  // the end: the focus stays
  EXPECT_EQ(FocusedCell(), 5);
  Press(KeyCode::Return);
  EXPECT_EQ(presses, std::vector<int>{5});

  for (int i = 4; i >= 0; --i) {
    // The axis returns to zero for a frame after each push, so that every push is a separate step
    // of one cell.
    platform::Input::SetAxis(platform::axes::kHorizontal, -1.0f);
    Frames(1);
    platform::Input::SetAxis(platform::axes::kHorizontal, 0.0f);
    Frames(1);
    ASSERT_EQ(FocusedCell(), i);
    EXPECT_TRUE(FullyVisible(i)) << i;
  }
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

TEST_F(RecyclingScrollListTest, ArrowButtonsGlideOneCellAtATimeAndStopAtTheEnds) {
  numbers->count = 4;  // 800 wide in a 500 viewport: 300 to scroll
  list->SetDelegate(numbers);
  list->ScrollToNext();
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 200.0f);
  list->ScrollToNext();
  Advance(1.0f);
  // A full step would reach 400, but only 300 can be scrolled.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 300.0f);
  list->ScrollToNext();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 300.0f);
  list->gameObject().SendMessage("ScrollToPrevious");
  Advance(1.0f);
  // Going back from 300 stops at the cell edge at 200, not a full cell width back at 100.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 200.0f);
  // Two calls with no time in between: the first already aims at 0, and the second must not carry
  // the list past it.
  list->ScrollToPrevious();
  list->ScrollToPrevious();
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

// A list to read: the focus is elsewhere (or nowhere), and the keys and stick still glide it.
TEST_F(RecyclingScrollListTest, AListWithNothingToFocusGlidesWithTheKeysAndTheStick) {
  numbers->count = 4;
  numbers->prototype =
      std::make_shared<platform::Prefab>("Tests/ReadOnlyCell", "Tests/ReadOnlyCell.json", nlohmann::json::parse(R"({
    "name": "Cell",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [100, -20]},
      {"type": "NumberCell", "label": "Label"}
    ],
    "children": [{"name": "Label", "components": [{"type": "RectTransform", "stretch": true}, {"type": "Text"}]}]
  })"));
  // Without a button no cell can take the focus, so this flag is what lets the list react to keys
  // and stick by itself.
  list->scrollWithoutFocus = true;
  list->SetDelegate(numbers);
  Press(KeyCode::RightArrow);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 200.0f);
  platform::Input::SetAxis("Joypad Left-Right", 1.0f);
  Frames(1);
  platform::Input::SetAxis("Joypad Left-Right", 0.0f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 300.0f);
  Press(KeyCode::LeftArrow);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 200.0f);
}

TEST_F(RecyclingScrollListTest, RefreshAsksTheVisibleViewsToRedrawAndReloadKeepsThePositionWhereItFits) {
  list->SetDelegate(numbers);
  list->SetScrollPosition(1000.0f);
  list->RefreshActiveCellViews();
  // Exactly 1 also shows that filling and scrolling the cells beforehand did not call
  // RefreshCellView.
  for (auto* view : list->ActiveCellViews()) EXPECT_EQ(dynamic_cast<NumberCell*>(view)->refreshes, 1);

  numbers->count = 10;  // 1500 to scroll: 1000 still fits
  list->ReloadData();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 1000.0f);
  numbers->count = 5;  // 500 to scroll
  list->ReloadData();
  // The old position of 1000 no longer fits 5 * 200 - 500, so it is pulled back to the new end.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 500.0f);
  EXPECT_EQ(list->VisibleRange().second, 4);
}

TEST_F(RecyclingScrollListTest, BadPrototypesSizesAndAGoneDelegateAreLoggedNotFatal) {
  numbers->prototype = std::make_shared<platform::Prefab>(
      "Tests/NoView", "Tests/NoView.json",
      nlohmann::json::parse(R"({"name": "Plain", "components": [{"type": "RectTransform"}]})"));
  list->SetDelegate(numbers);
  EXPECT_TRUE(list->ActiveCellViews().empty());
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "has no cell view on its root"));
  Frames(2);

  // A delegate with one usable size out of three: 100, then NaN, then -5. The two bad ones are
  // each logged and add nothing, so the content is 100 wide. It also returns no view for any
  // index.
  struct Odd : platform::Component, platform::RecyclingScrollListDelegate {
    int GetNumberOfCells(RecyclingScrollList&) override { return 3; }
    float GetCellViewSize(RecyclingScrollList&, int i) override {
      return i == 1 ? std::numeric_limits<float>::quiet_NaN() : (i == 2 ? -5.0f : 100.0f);
    }
    RecyclingScrollListCellView* GetCellView(RecyclingScrollList&, int, int) override { return nullptr; }
  };
  auto& odd = scene().CreateGameObject("Odd").AddComponent<Odd>();
  list->SetDelegate(&odd);
  EXPECT_EQ(log.Count("has no usable size"), 2);
  EXPECT_FLOAT_EQ(list->ContentSize(), 100.0f);

  scene().Destroy(&odd.gameObject());
  // The frame lets the destruction take effect before the list is told to reload. From then on the
  // list must act as if it had no cells, even when asked to scroll.
  Frames(1);
  list->ReloadData();
  EXPECT_EQ(list->NumberOfCells(), 0);
  list->ScrollToNext();
  Advance(0.2f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

}  // namespace
