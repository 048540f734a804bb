/*
 * Turns a scroll position into a small set of placed cell views. ReloadData asks the delegate for
 * sizes and builds the arrays of starts and sizes; Layout then works out which indices are in
 * view, returns the other views to per-prototype pools and asks the delegate to fill the gaps
 * through GetCellView. Drags, flings, glides and focus changes all end in Move, which clamps the
 * position and lays out again. Update advances a glide or a fling, while LateUpdate measures the
 * drag speed and detects the release. Views, content and focus are held by weak references, so
 * each use checks that they still exist.
 */
#include "platform/ui/RecyclingScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingScrollListCellView.h"
#include "platform/ui/RecyclingScrollListDelegate.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

constexpr float kStickThreshold = 0.5f;  // the same as the EventSystem's, so both count one step
constexpr float kGlideRate = 12.0f;      // per second; a button glide settles in about a third of a second
// Also the tolerance of the next and previous search, so a position a fraction short of a cell
// counts as being on it.
constexpr float kGlideSnap = 0.5f;
// Per second: a frame of 0.05 seconds or longer replaces the old speed with the measured one
// entirely.
constexpr float kVelocitySmoothing = 20.0f;
constexpr float kStopSpeed = 5.0f;
constexpr float kMaxSpeed = 8000.0f;

bool Holds(const GameObject& cell, const GameObject& object) {
  return &cell == &object || object.transform().IsChildOf(cell.transform());
}

}  // namespace

RecyclingScrollList::RecyclingScrollList() {
  Expose("ScrollToNext", [this] { ScrollToNext(); });
  Expose("ScrollToPrevious", [this] { ScrollToPrevious(); });
  Expose("ReloadData", [this] { ReloadData(); });
}

void RecyclingScrollList::Deserialize(FieldReader& fields) {
  fields.Read("spacing", spacing, Range::NotNegative());
  fields.Read("padding", padding, Range::NotNegative());
  fields.Read("inertia", inertia);
  fields.Read("decelerationRate", decelerationRate);
  fields.Read("dragThreshold", dragThreshold);
  fields.Read("keyNavigation", keyNavigation);
  fields.Read("scrollWithoutFocus", scrollWithoutFocus);
  // A rate of 1 would let a fling run on without slowing, and a negative base has no real
  // fractional power in Update.
  if (decelerationRate < 0.0f || decelerationRate >= 1.0f) fields.Fail("decelerationRate", "must be in [0, 1)");
}

void RecyclingScrollList::Awake() { Content(); }

// EndDrag lets the cells take clicks again but keeps the fling speed when inertia is on, so
// StopMotion has to clear it too.
void RecyclingScrollList::OnDisable() {
  EndDrag();
  StopMotion();
}

// A delegate that is a component is tracked through its lifetime, and GetDelegate returns null
// once that has expired. Any other delegate is kept as a bare pointer, so its owner must set
// another or null before destroying it. Null empties the list.
void RecyclingScrollList::SetDelegate(RecyclingScrollListDelegate* listDelegate) {
  delegate_ = listDelegate;
  auto* component = dynamic_cast<Component*>(listDelegate);
  delegateIsComponent_ = component != nullptr;
  delegateLifetime_ = component ? component->lifetime() : std::weak_ptr<void>();
  ReloadData();
}

RecyclingScrollListDelegate* RecyclingScrollList::GetDelegate() const {
  if (delegateIsComponent_ && delegateLifetime_.expired()) return nullptr;
  return delegate_;
}

// Returns the parent of the cells, building it anew if it was destroyed. It fills the list's rect
// and stays put; scrolling moves the cells inside it, in Place.
GameObject& RecyclingScrollList::Content() {
  if (GameObject* content = content_.get(); content && !content->destroyed()) return *content;
  GameObject& content = scene().CreateGameObject("Content", &transform());
  content.SetLayer(gameObject().layer());
  content.AddComponent<RectTransform>().Stretch();
  // Switched off while the player drags, so releasing over a cell's button does not press it.
  content.AddComponent<CanvasGroup>();
  content_ = &content;
  return content;
}

void RecyclingScrollList::ReloadData() {
  // Recycling views and clearing the arrays here would pull them from under the loop in Layout
  // that is still using them.
  if (layingOut_) {
    Log::Warning("RecyclingScrollList on " + name() + ": ReloadData while handing out cells is ignored");
    return;
  }
  // The indices are copied first because Recycle erases from active_, which would invalidate the
  // iteration.
  std::vector<int> shown;
  for (const auto& [index, view] : active_) shown.push_back(index);
  for (int index : shown) Recycle(index);

  sizes_.clear();
  starts_.clear();
  contentSize_ = 0.0f;
  if (RecyclingScrollListDelegate* d = GetDelegate()) {
    const int count = std::max(0, d->GetNumberOfCells(*this));
    // With padding 10, spacing 5 and sizes 100 and 200, the cells start at 10 and 115 and the
    // content is 325 wide.
    float position = padding;
    for (int i = 0; i < count; ++i) {
      float size = d->GetCellViewSize(*this, i);
      if (!std::isfinite(size) || size < 0.0f) {
        Log::Warning("RecyclingScrollList on " + name() + ": cell " + std::to_string(i) +
                     " has no usable size; it is left out");
        // The cell keeps its index with zero width, so both arrays stay aligned with the
        // delegate's numbering.
        size = 0.0f;
      }
      starts_.push_back(position);
      sizes_.push_back(size);
      position += size + (i + 1 < count ? spacing : 0.0f);
    }
    if (count > 0) contentSize_ = position + padding;
  }
  scrollPosition_ = std::clamp(scrollPosition_, 0.0f, ScrollSize());
  if (glideTarget_) glideTarget_ = std::clamp(*glideTarget_, 0.0f, ScrollSize());
  // Called directly because Move returns early when the position is unchanged, and the recycled
  // views would then not come back.
  Layout();
}

// Takes a view out of the pool for this prototype, or builds an inactive one under the content.
// While Layout is asking, requesting_ names the cell to be filled, which lets a view return to the
// cell it last showed.
RecyclingScrollListCellView* RecyclingScrollList::GetCellView(const Prefab& prototype) {
  const std::string key = prototype.resourcePath().empty() ? prototype.file() : prototype.resourcePath();
  auto& pool = recycled_[key];
  std::erase_if(pool, [](const Recycled& r) { return !r.view.get() || r.view.get()->gameObject().destroyed(); });
  if (!pool.empty()) {
    // The view that showed this cell before, if it is waiting: a reload then changes nothing visible.
    auto it =
        std::find_if(pool.begin(), pool.end(), [this](const Recycled& r) { return r.lastDataIndex == requesting_; });
    if (it == pool.end()) it = std::prev(pool.end());
    RecyclingScrollListCellView* view = it->view.get();
    pool.erase(it);
    return view;
  }
  GameObject* object = scene().Instantiate(prototype, Vector3(0.0f), math::Identity(), &Content().transform());
  if (!object) {
    Log::Error("RecyclingScrollList on " + name() + ": the cell prototype \"" + key + "\" could not be built");
    return nullptr;
  }
  auto* view = object->GetComponent<RecyclingScrollListCellView>();
  if (!view) {
    Log::Error("RecyclingScrollList on " + name() + ": the cell prototype \"" + key +
               "\" has no cell view on its root");
    scene().Destroy(object);
    return nullptr;
  }
  // Recycle uses this key to put the view back into the pool it can be reused from.
  view->cellIdentifier = key;
  // Out of sight until the list places it.
  object->SetActive(false);
  built_.push_back(view);
  return view;
}

void RecyclingScrollList::RefreshActiveCellViews() {
  for (RecyclingScrollListCellView* view : ActiveCellViews()) view->RefreshCellView();
}

float RecyclingScrollList::ViewportSize() const { return RectTransform::LayoutOf(gameObject()).local.width; }

float RecyclingScrollList::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewportSize()); }

// Screen pixels per list unit, used to convert drags. A zero or negative scale gives 1 so the
// division in OnDrag stays valid.
float RecyclingScrollList::LayoutScale() const {
  const float scale = RectTransform::LayoutOf(gameObject()).scale.x;
  return scale > 0.0f ? scale : 1.0f;
}

float RecyclingScrollList::CellStart(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
  return starts_[static_cast<size_t>(dataIndex)];
}

// Cells near the end share the last position: with a start of 115, padding 10 and a scroll size of
// 75, the result is 75, not 105.
float RecyclingScrollList::ScrollPositionFor(int dataIndex) const {
  return std::clamp(CellStart(dataIndex) - padding, 0.0f, ScrollSize());
}

void RecyclingScrollList::SetScrollPosition(float position) {
  StopMotion();
  Move(position);
}

// Unlike SetScrollPosition this leaves velocity and glide alone, since Update calls it on each
// step of both.
void RecyclingScrollList::Move(float position) {
  position = std::clamp(position, 0.0f, ScrollSize());
  if (position == scrollPosition_) return;
  scrollPosition_ = position;
  Layout();
}

void RecyclingScrollList::StopMotion() {
  velocity_ = 0.0f;
  glideTarget_.reset();
}

void RecyclingScrollList::JumpToDataIndex(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
  SetScrollPosition(ScrollPositionFor(dataIndex));
}

void RecyclingScrollList::ScrollIntoView(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
  const size_t i = static_cast<size_t>(dataIndex);
  const float lowest = starts_[i] - padding;
  // Wider than the viewport: show its start.
  const float highest = std::min(lowest, starts_[i] + sizes_[i] + padding - ViewportSize());
  float target = scrollPosition_;
  if (target > lowest) target = lowest;
  if (target < highest) target = highest;
  SetScrollPosition(target);
}

// Searches from the pending glide target if there is one, so quick presses add up: with stops at
// 0, 100 and 200, a second press while gliding to 100 aims at 200. Past the last stop it aims at
// the end of the content.
void RecyclingScrollList::ScrollToNext() {
  const float from = glideTarget_.value_or(scrollPosition_);
  float target = ScrollSize();
  for (int i = 0; i < NumberOfCells(); ++i) {
    if (ScrollPositionFor(i) > from + kGlideSnap) {
      target = ScrollPositionFor(i);
      break;
    }
  }
  velocity_ = 0.0f;
  if (target > from) glideTarget_ = target;
}

// Mirrors ScrollToNext by searching backwards: from 150 with stops at 0, 100 and 200 it glides to
// 100.
void RecyclingScrollList::ScrollToPrevious() {
  const float from = glideTarget_.value_or(scrollPosition_);
  float target = 0.0f;
  for (int i = NumberOfCells() - 1; i >= 0; --i) {
    if (ScrollPositionFor(i) < from - kGlideSnap) {
      target = ScrollPositionFor(i);
      break;
    }
  }
  velocity_ = 0.0f;
  if (target < from) glideTarget_ = target;
}

// Cells that only touch an edge don't count. With cells 100 wide, no spacing, a viewport of 250
// and a scroll of 100, the range is 1 to 3. The empty result has last below first, which callers
// test for.
std::pair<int, int> RecyclingScrollList::VisibleRange() const {
  const float viewStart = scrollPosition_;
  const float viewEnd = scrollPosition_ + ViewportSize();
  int first = -1;
  int last = -1;
  for (int i = 0; i < NumberOfCells(); ++i) {
    const float start = starts_[static_cast<size_t>(i)];
    const float end = start + sizes_[static_cast<size_t>(i)];
    if (end > viewStart && start < viewEnd) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return {0, -1};
  return {first, last};
}

// Views that leave are recycled before the delegate is asked for new ones, so the cells scrolling
// in can reuse them within the same pass.
void RecyclingScrollList::Layout() {
  layingOut_ = true;
  const auto [first, last] = VisibleRange();
  int low = 0;
  int high = -1;
  if (first <= last) {
    // One spare view on each side, so a cell scrolling in is already built.
    low = std::max(0, first - 1);
    high = std::min(NumberOfCells() - 1, last + 1);
  }
  std::vector<int> leaving;
  for (const auto& [index, view] : active_) {
    // An entry whose view has died is dropped as well, so the loop below asks for a replacement.
    if (index < low || index > high || !view.get()) leaving.push_back(index);
  }
  for (int index : leaving) Recycle(index);

  RecyclingScrollListDelegate* d = GetDelegate();
  for (int index = low; index <= high; ++index) {
    if (auto it = active_.find(index); it != active_.end()) {
      Place(*it->second.get(), index);
      continue;
    }
    // Without a delegate the views already shown are still placed, but no gap can be filled.
    if (!d) break;
    requesting_ = index;
    RecyclingScrollListCellView* view = d->GetCellView(*this, index, index);
    requesting_ = -1;
    // The cell stays empty for now; since it is not in active_, the next layout asks for it again.
    if (!view || view->gameObject().destroyed()) continue;
    if (DataIndexOf(view->gameObject()) >= 0) {
      Log::Error("RecyclingScrollList on " + name() +
                 ": the delegate handed out a view that already shows another cell");
      continue;
    }
    GameObject& content = Content();
    if (view->transform().parent() != &content.transform()) view->transform().SetParent(&content.transform(), false);
    view->dataIndex = index;
    view->cellIndex = index;
    active_[index] = view;
    // Placed before it is switched on, so a reused view does not appear at its old position.
    Place(*view, index);
    view->gameObject().SetActive(true);
  }
  layingOut_ = false;
}

void RecyclingScrollList::Place(RecyclingScrollListCellView& view, int dataIndex) {
  auto* rect = view.GetComponent<RectTransform>();
  if (!rect) rect = &view.gameObject().AddComponent<RectTransform>();
  const size_t i = static_cast<size_t>(dataIndex);
  // Anchor and pivot sit on the content's left edge, so the offset is simply start minus scroll:
  // 115 at a scroll of 75 gives 40. The vertical values are left as the prototype set them.
  rect->anchorMin.x = 0.0f;
  rect->anchorMax.x = 0.0f;
  rect->pivot.x = 0.0f;
  rect->sizeDelta.x = sizes_[i];
  rect->anchoredPosition.x = starts_[i] - scrollPosition_;
}

// Moves a shown view to its pool. The entry is erased even if the view is gone, so active_ keeps
// no dead index.
void RecyclingScrollList::Recycle(int dataIndex) {
  auto it = active_.find(dataIndex);
  if (it == active_.end()) return;
  RecyclingScrollListCellView* view = it->second.get();
  active_.erase(it);
  if (!view || view->gameObject().destroyed()) return;
  // The focus must not stay on a view that is about to show other data.
  if (auto* events = scene().FindSystem<EventSystem>()) {
    if (Selectable* focused = events->selected(); focused && Holds(view->gameObject(), focused->gameObject())) {
      events->SetSelected(nullptr);
    }
  }
  view->gameObject().SetActive(false);
  // The data index must be saved before it is reset below, because GetCellView matches on it.
  recycled_[view->cellIdentifier].push_back({view, view->dataIndex});
  view->dataIndex = -1;
  view->cellIndex = -1;
}

std::vector<RecyclingScrollListCellView*> RecyclingScrollList::ActiveCellViews() const {
  std::vector<RecyclingScrollListCellView*> out;
  for (const auto& [index, view] : active_) {
    if (RecyclingScrollListCellView* v = view.get()) out.push_back(v);
  }
  return out;
}

RecyclingScrollListCellView* RecyclingScrollList::ActiveCellView(int dataIndex) const {
  auto it = active_.find(dataIndex);
  return it == active_.end() ? nullptr : it->second.get();
}

int RecyclingScrollList::CellViewCount() const {
  int count = 0;
  // Entries are not removed when a view is destroyed, so dead ones are skipped in the count.
  for (const auto& view : built_) {
    if (RecyclingScrollListCellView* v = view.get(); v && !v->gameObject().destroyed()) ++count;
  }
  return count;
}

int RecyclingScrollList::DataIndexOf(const GameObject& object) const {
  for (const auto& [index, view] : active_) {
    if (RecyclingScrollListCellView* v = view.get(); v && Holds(v->gameObject(), object)) return index;
  }
  return -1;
}

void RecyclingScrollList::OnPointerDown(const PointerEventData&) {
  StopMotion();
  pendingMove_ = 0.0f;
  dragDistance_ = 0.0f;
}

// Movement is held back until the pointer has travelled past the threshold, then applied at once.
// With a threshold of 12, moves of 5, 5 and 4 pixels do nothing until the third brings the total
// to 14.
void RecyclingScrollList::OnDrag(const PointerEventData& event) {
  if (!dragging_) {
    dragging_ = true;
    dragDistance_ = 0.0f;
    pendingMove_ = 0.0f;
    StopMotion();
  }
  // Negated because dragging left scrolls forward: 20 pixels left at scale 2 adds 10 to the
  // position.
  const float move = -event.delta.x / LayoutScale();
  if (dragDistance_ <= dragThreshold) {
    dragDistance_ += glm::length(event.delta);
    pendingMove_ += move;
    if (dragDistance_ <= dragThreshold) return;
    // A real drag now: the content catches up with the pointer and the cells stop taking clicks.
    BlockCells(true);
    dragMovedThisFrame_ += pendingMove_;
    Move(scrollPosition_ + pendingMove_);
    pendingMove_ = 0.0f;
    return;
  }
  dragMovedThisFrame_ += move;
  Move(scrollPosition_ + move);
}

// The speed is kept when inertia is on, and Update carries it on as a fling.
void RecyclingScrollList::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  dragDistance_ = 0.0f;
  pendingMove_ = 0.0f;
  BlockCells(false);
  if (!inertia) velocity_ = 0.0f;
}

void RecyclingScrollList::BlockCells(bool block) {
  // Never builds the content: this also runs while the list is being torn down.
  GameObject* content = content_.get();
  if (!content || content->destroyed()) return;
  if (auto* group = content->GetComponent<CanvasGroup>()) group->blocksRaycasts = !block;
}

void RecyclingScrollList::Update() {
  const float dt = Time::unscaledDeltaTime();
  // A touch catches a fling, wherever inside the list it lands (cells included).
  if (Input::GetPointerDown() && RectTransform::LayoutOf(gameObject()).screen().Contains(Input::pointerPosition())) {
    StopMotion();
  }
  PrepareKeyStep();
  // During a drag OnDrag sets the position, so neither glide nor fling may move it as well.
  if (dragging_) return;
  if (glideTarget_) {
    const float target = *glideTarget_;
    // Covers a share of the remaining distance: at 60 frames a second that is a fifth, so 100 away
    // moves 20. The cap of 1 prevents overshooting on a long frame, and the snap below ends an
    // approach that would otherwise only get closer.
    float next = scrollPosition_ + (target - scrollPosition_) * std::min(1.0f, dt * kGlideRate);
    if (std::fabs(target - next) < kGlideSnap) {
      next = target;
      glideTarget_.reset();
    }
    Move(next);
    return;
  }
  if (velocity_ == 0.0f) return;
  Move(scrollPosition_ + velocity_ * dt);
  // Raising the rate to the frame time makes the slowdown independent of frame rate: at 0.135, a
  // speed of 1000 is about 135 after a second.
  velocity_ *= std::pow(decelerationRate, dt);
  // Only a speed pushing outwards counts, so a fling leaving an end is not cut off.
  const bool atEnd =
      (velocity_ < 0.0f && scrollPosition_ <= 0.0f) || (velocity_ > 0.0f && scrollPosition_ >= ScrollSize());
  if (atEnd || std::fabs(velocity_) < kStopSpeed) velocity_ = 0.0f;
}

void RecyclingScrollList::LateUpdate() {
  if (dragging_) {
    const float dt = Time::unscaledDeltaTime();
    if (!Input::GetPointer()) {
      // Released: the fling keeps the speed of the last moves, not of the still release frame.
      EndDrag();
    } else if (dt > 0.0f) {
      const float measured = dragMovedThisFrame_ / dt;
      // Smoothing evens out jittery moves: 10 units in a sixtieth of a second measure 600, and a
      // resting speed rises to 200. Holding the pointer still measures 0, so the speed drains away
      // before the release.
      velocity_ += (measured - velocity_) * std::min(1.0f, dt * kVelocitySmoothing);
      velocity_ = std::clamp(velocity_, -kMaxSpeed, kMaxSpeed);
    }
    dragMovedThisFrame_ = 0.0f;
  }
  FollowFocus();
}

int RecyclingScrollList::NavigationStep() {
  int step = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) step = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) step = 1;
  const float stick = Input::GetAxis(axes::kHorizontal);
  if (stick > kStickThreshold && lastStickX_ <= kStickThreshold) step = 1;
  if (stick < -kStickThreshold && lastStickX_ >= -kStickThreshold) step = -1;
  lastStickX_ = stick;
  return step;
}

Selectable* RecyclingScrollList::FocusedSelectable() const {
  auto* events = scene().FindSystem<EventSystem>();
  return events ? events->selected() : nullptr;
}

void RecyclingScrollList::PrepareKeyStep() {
  // Read before the checks so that lastStickX_ stays current; otherwise a stick already held would
  // count as a new push once keyNavigation is turned on.
  const int step = NavigationStep();
  if (!keyNavigation || step == 0) return;
  if (scrollWithoutFocus) {
    if (step > 0) {
      ScrollToNext();
    } else {
      ScrollToPrevious();
    }
    return;
  }
  Selectable* focused = FocusedSelectable();
  if (!focused) return;
  const int index = DataIndexOf(focused->gameObject());
  if (index < 0) return;
  const int next = index + step;
  if (next < 0 || next >= NumberOfCells()) return;
  // A cell covered by a popup keeps the focus only until the popup takes it: no scrolling behind it.
  const auto reachable = scene().FindSystem<EventSystem>()->NavigationCandidates();
  if (std::find(reachable.begin(), reachable.end(), focused) == reachable.end()) return;
  // Runs before the EventSystem moves the focus this frame: the neighbour must be on screen to
  // be reachable.
  ScrollIntoView(next);
}

// Acts only when the focused object changes, so the player can drag away from a focused cell
// without being pulled back.
void RecyclingScrollList::FollowFocus() {
  Selectable* focused = FocusedSelectable();
  GameObject* object = focused ? &focused->gameObject() : nullptr;
  if (object == lastFocus_.get()) return;
  // Stored before the checks below, so a change made while the focus is not visible is not
  // followed later.
  lastFocus_ = object;
  auto* events = scene().FindSystem<EventSystem>();
  if (!object || !events || !events->focusVisible() || !keyNavigation) return;
  if (const int index = DataIndexOf(*object); index >= 0) ScrollIntoView(index);
}

}  // namespace platform
