#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class CanvasGroup;
class Prefab;
class RecyclingScrollListCellView;
class RecyclingScrollListDelegate;
class Selectable;

// A horizontal list of cells that only builds views for the cells on screen plus one on each
// side, and hands the views of cells that scroll away to the cells that scroll in. Its delegate
// says how many cells there are, how wide each is and fills the views.
//
// The player scrolls it by dragging (with inertia), with authored buttons bound to ScrollToNext
// and ScrollToPrevious, and with the left/right keys or the joypad stick: when the focus sits on
// a control inside a cell, the neighbouring cell is scrolled into view before the focus moves,
// so the keys can walk the whole list (or, with scrollWithoutFocus, glide it a cell at a time).
//
// The list lays the cells out inside its own rect, which usually carries a RectMask. The cell's
// prototype decides its vertical placement; the list sets the horizontal one.
class RecyclingScrollList : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  float spacing = 0.0f;  // between cells, reference pixels
  float padding = 0.0f;  // before the first and after the last cell
  bool inertia = true;
  // Fraction of the fling speed left after one second.
  float decelerationRate = 0.135f;
  // Screen pixels the pointer may move before a press turns into a drag (and stops being a click).
  float dragThreshold = 12.0f;
  bool keyNavigation = true;
  // For cells with nothing to focus (a list to read): the keys and the stick glide it a cell on
  // or back wherever the focus is.
  bool scrollWithoutFocus = false;

  RecyclingScrollList();
  void Deserialize(FieldReader& fields) override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // Setting a delegate reloads the list.
  void SetDelegate(RecyclingScrollListDelegate* listDelegate);
  RecyclingScrollListDelegate* GetDelegate() const;

  // Asks the delegate again for everything; the scroll position is kept where it still fits.
  void ReloadData();
  // A view built from `prototype`: a recycled one if there is one, else a new one. Null (logged)
  // when the prototype is malformed or has no RecyclingScrollListCellView on its root.
  RecyclingScrollListCellView* GetCellView(const Prefab& prototype);
  // RefreshCellView on every view on screen.
  void RefreshActiveCellViews();

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  float ScrollPosition() const { return scrollPosition_; }
  // Clamped to [0, ScrollSize()]; stops any fling or glide.
  void SetScrollPosition(float position);
  float ScrollSize() const;
  float ViewportSize() const;
  float ContentSize() const { return contentSize_; }
  // Where a cell starts along the content, and the position that puts it at the viewport's start.
  float CellStart(int dataIndex) const;
  float ScrollPositionFor(int dataIndex) const;

  void JumpToDataIndex(int dataIndex);
  // The smallest scroll that shows the whole cell (its start, when it is wider than the viewport).
  void ScrollIntoView(int dataIndex);
  // Glide one cell on or back; bound to the list's arrow buttons.
  void ScrollToNext();
  void ScrollToPrevious();

  // The views showing data now, by data index.
  std::vector<RecyclingScrollListCellView*> ActiveCellViews() const;
  RecyclingScrollListCellView* ActiveCellView(int dataIndex) const;
  // Every view the list has built, shown or waiting for reuse.
  int CellViewCount() const;
  // The data indices whose cells intersect the viewport; empty range when there are none.
  std::pair<int, int> VisibleRange() const;
  // The data index of the cell holding `object`, or -1.
  int DataIndexOf(const GameObject& object) const;

  bool isDragging() const { return dragging_; }
  float velocity() const { return velocity_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  GameObject& Content();
  void Layout();
  void Recycle(int dataIndex);
  void Place(RecyclingScrollListCellView& view, int dataIndex);
  void Move(float position);
  void StopMotion();
  void EndDrag();
  void BlockCells(bool block);
  float LayoutScale() const;
  int NavigationStep();
  void PrepareKeyStep();
  void FollowFocus();
  Selectable* FocusedSelectable() const;

  RecyclingScrollListDelegate* delegate_ = nullptr;
  std::weak_ptr<void> delegateLifetime_;
  bool delegateIsComponent_ = false;

  std::vector<float> sizes_;
  std::vector<float> starts_;
  float contentSize_ = 0.0f;
  float scrollPosition_ = 0.0f;

  WeakRef<GameObject> content_;
  std::map<int, WeakRef<RecyclingScrollListCellView>> active_;
  struct Recycled {
    WeakRef<RecyclingScrollListCellView> view;
    int lastDataIndex = -1;
  };
  std::map<std::string, std::vector<Recycled>> recycled_;
  bool layingOut_ = false;
  int requesting_ = -1;  // the data index the delegate is filling a view for

  bool dragging_ = false;
  float pendingMove_ = 0.0f;
  std::vector<WeakRef<RecyclingScrollListCellView>> built_;
  float dragDistance_ = 0.0f;
  float dragMovedThisFrame_ = 0.0f;
  float velocity_ = 0.0f;
  std::optional<float> glideTarget_;
  float lastStickX_ = 0.0f;
  WeakRef<GameObject> lastFocus_;
};

}  // namespace platform
