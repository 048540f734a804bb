#pragma once
#include <map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SceneSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Scene;
class Button;
class Selectable;

// Routes the pointer and the navigation keys to the UI of one scene, once a frame after
// Update (so it runs while the game is paused too).
//   Pointer: a press goes to the topmost raycast target under it (CanvasGroups that do not
//   block raycasts and inactive objects are skipped), bubbling up to the nearest object that
//   handles it; drags and the release go to the pressed object; a release over the pressed
//   object is a click. Every pointer (finger) is routed on its own, so the stick and a button
//   can be held at once; an object held by one finger ignores presses of the others until it
//   is let go. Hovering follows the primary pointer.
//   Keys: arrows or the joypad stick move the focus between reachable navigable selectables
//   (ones not covered by something else, so an open popup keeps the focus to itself); Tab
//   walks them in order; Return, Space or joypad A submit the focused one; Escape or joypad B
//   press the topmost reachable button marked backKey; a button's own shortcut keys press it
//   while it is reachable, before anything else. The first key press with nothing
//   focused only focuses the first selectable.
//   Screens: one rule for every screen and popup. A screen that opens (ScreenOpened) takes the
//   focus to its first reachable control, or to the one it names, as soon as a fade uncovers
//   it; closing it (ScreenClosed) gives the focus back to the control that was focused when it
//   opened. Open screens form a stack, so nested popups unwind in order, and a screen closed
//   under another hands its own return point to the one above. A focused control that goes
//   away (switched off, disabled) passes the focus to the first control of the top screen.
//   The focus frame shows unless the pointer was used last, and never through a modal cover.
class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}

  void FrameStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

  GameObject* Raycast(const Vector2& screenPoint) const;
  Selectable* selected() const;
  void SetSelected(Selectable* selectable, bool fromKeys = false);
  // Whether the focus was last moved with keys (the renderer draws a focus frame then).
  bool focusVisible() const { return focusVisible_ && !focusCovered_ && selected(); }
  // The selectables the keys can reach now, in draw order.
  std::vector<Selectable*> NavigationCandidates() const;
  // The focus rule's three events; the window framework calls them when it shows or hides a
  // screen. `preferred` is the control to focus instead of the first one.
  void ScreenOpened(GameObject& root, Selectable* preferred = nullptr);
  void ScreenClosed(GameObject& root);
  // Every screen was hidden for a new one: nothing to return to.
  void ScreensCleared();
  // The same through the EventSystem of the object's scene, when its UI has one.
  static void Opened(GameObject& root, Selectable* preferred = nullptr);
  static void Closed(GameObject& root);
  static void Cleared(const Scene& scene);
  static EventSystem* Of(const GameObject& object);

 private:
  struct Candidate {
    Selectable* selectable;
    UiRect rect;
  };
  // A selectable remembered without owning it: reads null once its object is gone.
  struct FocusMark {
    WeakRef<GameObject> object;
    Selectable* selectable = nullptr;
    Selectable* get() const;
  };
  // An open screen and the control to give the focus back to when it closes.
  struct Layer {
    WeakRef<GameObject> root;
    FocusMark returnTo;
  };
  // What one held pointer pressed.
  struct Press {
    WeakRef<GameObject> pressed;
    WeakRef<GameObject> dragged;
    WeakRef<GameObject> clickTarget;
    Vector2 pressPosition{0.0f};
    Vector2 lastPosition{0.0f};
  };
  void ProcessPointers(const std::vector<CanvasTree::Node>& nodes);
  void UpdateHover(const std::vector<CanvasTree::Node>& nodes);
  void PressPointer(const std::vector<CanvasTree::Node>& nodes, const PointerState& pointer);
  void DragPointer(const PointerState& pointer, Press& press);
  void ReleasePointer(const std::vector<CanvasTree::Node>& nodes, const Vector2& position, Press& press);
  bool HeldByAnotherPointer(const GameObject* object, int pointer) const;
  // What a press on |hit| goes to: its pointer-down handler, else its click handler.
  static GameObject* PressTarget(GameObject* hit);
  void HandOver(const std::vector<CanvasTree::Node>& nodes, const GameObject* released);
  void ProcessKeys();
  std::vector<Candidate> Candidates(const std::vector<CanvasTree::Node>& nodes) const;
  static bool Reachable(const std::vector<CanvasTree::Node>& nodes, const GameObject& object, const UiRect& rect);
  void MoveFocus(const std::vector<Candidate>& candidates, const Vector2& direction);
  void PressBackButton(const std::vector<CanvasTree::Node>& nodes);
  bool PressShortcutButton(const std::vector<CanvasTree::Node>& nodes);
  template <typename Pick>
  static Button* TopmostReachableButton(const std::vector<CanvasTree::Node>& nodes, Pick wanted);
  void SettleFocus();
  void WatchFocusedControl();
  bool FocusCovered() const;
  void RequestSettle(GameObject* layer, Selectable* preferred);
  GameObject* TopLayer() const;
  // The preferred control if reachable, else the first reachable one inside `layer` (anywhere
  // without a layer), or null.
  static Selectable* FirstIn(const std::vector<Candidate>& candidates, const GameObject* layer,
                             const Selectable* preferred = nullptr);
  Vector2 NavigationDirection();

  Scene& scene_;
  std::map<int, Press> presses_;  // by pointer id
  WeakRef<GameObject> hovered_;
  bool pointerSeen_ = false;
  Vector2 lastPointer_{0.0f};
  FocusMark focus_;
  std::vector<Layer> layers_;        // open screens, newest last
  WeakRef<GameObject> settleLayer_;  // where a pending request looks for a control
  FocusMark settlePreferred_;
  bool focusVisible_ = false;
  bool focusCovered_ = false;  // the focused control lies under a modal cover
  bool pointerUsedLast_ = false;
  float focusRequestLeft_ = 0.0f;  // real seconds to keep trying to place the focus
  Vector2 lastAxes_{0.0f};
};

}  // namespace platform
