/*
 * Turns a frame's pointer and key input into handler calls and focus changes for one scene.
 * FrameStep handles pointers first, then checks the focused control, works on a pending focus
 * request and last reads the keys, so a step acts on what the ones before it left. Hit tests and
 * focus searches run on lists from CanvasTree::Collect. Opening or closing screens edits the layer
 * stack and can file a request, which SettleFocus fulfils during a frame step once a control is
 * reachable. Objects remembered between frames are held by weak reference.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

constexpr float kAxisThreshold = 0.5f;
// Longer than the menus' fade-in (delay and fade), during which a fader may cover the screen.
constexpr float kFocusRequestSeconds = 2.0f;

// The object that handles H for a hit: the hit object itself, else its nearest ancestor.
template <typename H>
GameObject* HandlerObject(GameObject* hit) {
  // A disabled handler does not stop the climb, so the hit can end up at an enabled one further
  // up. A null hit gives null.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    }
  }
  return nullptr;
}

// Calls `fn` on every live handler of H on the object; handlers may switch objects off.
template <typename H, typename Fn>
void Send(GameObject* object, Fn&& fn) {
  if (!object) return;
  // Gathered before the first call, because a handler may add or remove components and so
  // invalidate a loop over components(). The lifetime token shows whether a handler has died
  // since, and must be tested before the pointer is touched.
  std::vector<std::pair<H*, std::weak_ptr<void>>> handlers;
  for (const auto& c : object->components()) {
    if (auto* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(h, c->lifetime());
  }
  for (auto& [h, token] : handlers) {
    if (token.expired()) continue;
    if (auto* c = dynamic_cast<Component*>(h); c && !c->isActiveAndEnabled()) continue;
    fn(*h);
  }
}

}  // namespace

void EventSystem::OnObjectDestroyed(GameObject& object) {
  if (focus_.object.get() == &object) focus_ = {};
}

GameObject* EventSystem::Raycast(const Vector2& p) const { return CanvasTree::Raycast(CanvasTree::Collect(scene_), p); }

// The stored pointer is only compared with the owner's present components and handed out after a
// match. That covers a selectable removed from an object that itself lives on.
Selectable* EventSystem::FocusMark::get() const {
  GameObject* owner = object.get();
  if (!owner || owner->destroyed()) return nullptr;
  for (const auto& c : owner->components()) {
    if (c.get() == selectable) return selectable;
  }
  return nullptr;
}

Selectable* EventSystem::selected() const { return focus_.get(); }

// Null clears the focus. focusVisible_ is set even when the control stays the same, so clicking
// the focused control hides its frame.
void EventSystem::SetSelected(Selectable* selectable, bool fromKeys) {
  if (Selectable* old = selected(); old && old != selectable) {
    old->selected_ = false;
    old->ApplyTint();
  }
  focus_ = {selectable ? &selectable->gameObject() : nullptr, selectable};
  focusVisible_ = fromKeys;
  if (selectable) {
    selectable->selected_ = true;
    selectable->ApplyTint();
  }
}

EventSystem* EventSystem::Of(const GameObject& object) { return object.scene().FindSystem<EventSystem>(); }

void EventSystem::Opened(GameObject& root, Selectable* preferred) {
  if (EventSystem* events = Of(root)) events->ScreenOpened(root, preferred);
}

void EventSystem::Closed(GameObject& root) {
  if (EventSystem* events = Of(root)) events->ScreenClosed(root);
}

void EventSystem::Cleared(const Scene& scene) {
  if (EventSystem* events = scene.FindSystem<EventSystem>()) events->ScreensCleared();
}

void EventSystem::ScreenOpened(GameObject& root, Selectable* preferred) {
  const bool alreadyOpen =
      std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.root.get() == &root; });
  // Shown again while open (a popup's second message): it keeps the place it returns to.
  if (!alreadyOpen) layers_.push_back({&root, focus_});
  RequestSettle(&root, preferred);
}

void EventSystem::ScreenClosed(GameObject& root) {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.root.get() == &root; });
  if (it == layers_.end()) return;
  // A copy, since the erase destroys the layer while its return point is still needed.
  const Layer closed = *it;
  const bool wasTop = std::next(it) == layers_.end();
  it = layers_.erase(it);
  // Screens opened from inside the closed one would return into a hidden screen.
  for (; it != layers_.end(); ++it) {
    // Example: popup A returns to control x, and popup B, opened from A, returns to a button in A.
    // If A closes first, B inherits x and focuses it when it closes later.
    GameObject* back = it->returnTo.object.get();
    if (!back || back->transform().IsChildOf(root.transform())) it->returnTo = closed.returnTo;
  }
  if (!wasTop) return;
  Selectable* back = closed.returnTo.get();
  if (back != selected()) SetSelected(back, !pointerUsedLast_);
  RequestSettle(TopLayer(), back);
}

void EventSystem::ScreensCleared() {
  layers_.clear();
  SetSelected(nullptr);
}

GameObject* EventSystem::TopLayer() const {
  // Roots that are hidden but not closed stay in the stack and are skipped. A null result makes
  // FirstIn search the whole UI.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (GameObject* root = it->root.get(); root && root->activeInHierarchy()) return root;
  }
  return nullptr;
}

void EventSystem::RequestSettle(GameObject* layer, Selectable* preferred) {
  settleLayer_ = layer;
  settlePreferred_ = {preferred ? &preferred->gameObject() : nullptr, preferred};
  focusRequestLeft_ = kFocusRequestSeconds;
}

void EventSystem::FrameStep(float) {
  const Vector2 pointer = Input::pointerPosition();
  // Collecting and hit testing are skipped while the pointer is idle. An entry left in presses_
  // forces the pass, so a press whose pointer vanished still gets its release. Before the first
  // pass, a position of (0, 0) counts as no pointer yet.
  const bool pointerActivity = !Input::pointers().empty() || !presses_.empty() ||
                               (pointerSeen_ && pointer != lastPointer_) || (!pointerSeen_ && pointer != Vector2(0.0f));
  if (pointerActivity) ProcessPointers(CanvasTree::Collect(scene_));
  // Runs before SettleFocus so that a request filed here is tried in the same frame.
  WatchFocusedControl();
  if (focusRequestLeft_ > 0.0f) SettleFocus();
  ProcessKeys();
  // Computed last, since the keys may just have moved the focus. The && order avoids collecting
  // the tree when no frame would be drawn.
  focusCovered_ = focusVisible_ && selected() && FocusCovered();
}

// A focused control that was switched off or disabled leaves the focus to its screen.
void EventSystem::WatchFocusedControl() {
  if (!focus_.object.get() || focusRequestLeft_ > 0.0f) return;
  Selectable* s = selected();
  if (s && s->isActiveAndEnabled() && s->IsInteractable()) return;
  SetSelected(nullptr);
  RequestSettle(TopLayer(), nullptr);
}

bool EventSystem::FocusCovered() const {
  const Selectable* s = selected();
  if (!s) return false;
  for (const auto& c : Candidates(CanvasTree::Collect(scene_))) {
    if (c.selectable == s) return false;
  }
  return true;
}

void EventSystem::SettleFocus() {
  if (!Selectable::AnyNavigableEnabled()) {
    focusRequestLeft_ = 0.0f;  // a screen without controls for the keys, such as the HUD
    return;
  }
  const auto candidates = Candidates(CanvasTree::Collect(scene_));
  const GameObject* layer = settleLayer_.get();
  Selectable* target = FirstIn(candidates, layer, settlePreferred_.get());
  // Each failed try costs the unscaled frame time: at 60 frames a second the 2 seconds allow about
  // 120 tries, after which the request lapses and the focus stays as it was.
  if (!target) {
    // Under a fade nothing is reachable yet; keep trying a while.
    focusRequestLeft_ -= Time::unscaledDeltaTime();
    return;
  }
  focusRequestLeft_ = 0.0f;
  Selectable* current = selected();
  const bool currentFits = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    return c.selectable == current && (!layer || current->gameObject().transform().IsChildOf(layer->transform()));
  });
  // A focus already inside the screen is kept unless a preferred control was named and still
  // exists. If that one exists but is unreachable, target is the layer's first control and
  // replaces the current focus.
  if (currentFits && !settlePreferred_.get()) return;
  if (target != current) SetSelected(target, !pointerUsedLast_);
}

Selectable* EventSystem::FirstIn(const std::vector<Candidate>& candidates, const GameObject* layer,
                                 const Selectable* preferred) {
  // The preferred control wins even when it lies outside the layer.
  for (const auto& c : candidates) {
    if (preferred && c.selectable == preferred) return c.selectable;
  }
  for (const auto& c : candidates) {
    if (!layer || c.selectable->gameObject().transform().IsChildOf(layer->transform())) return c.selectable;
  }
  return nullptr;
}

void EventSystem::ProcessPointers(const std::vector<CanvasTree::Node>& nodes) {
  UpdateHover(nodes);
  for (const PointerState& pointer : Input::pointers()) {
    if (pointer.down) PressPointer(nodes, pointer);
    auto it = presses_.find(pointer.id);
    if (it == presses_.end()) continue;
    if (pointer.position != it->second.lastPosition) DragPointer(pointer, it->second);
    if (pointer.up || !pointer.held) {
      ReleasePointer(nodes, pointer.position, it->second);
      const GameObject* released = it->second.pressed.get();
      // Erased before HandOver, because PressPointer would otherwise find the object still held by
      // this pointer and refuse the next finger.
      presses_.erase(it);
      HandOver(nodes, released);
    }
  }
  // A press whose pointer vanished without a release (input was reset) is let go where it was.
  for (auto it = presses_.begin(); it != presses_.end();) {
    const auto& all = Input::pointers();
    const bool present = std::any_of(all.begin(), all.end(), [&](const PointerState& p) { return p.id == it->first; });
    if (present) {
      ++it;
      continue;
    }
    ReleasePointer(nodes, it->second.lastPosition, it->second);
    it = presses_.erase(it);
  }
}

void EventSystem::UpdateHover(const std::vector<CanvasTree::Node>& nodes) {
  const Vector2 pos = Input::pointerPosition();
  PointerEventData data;
  data.position = pos;
  GameObject* hover = HandlerObject<IPointerEnterHandler>(CanvasTree::Raycast(nodes, pos));
  // Moving between children of one enter handler resolves to the same object, so it sends neither
  // exit nor enter.
  if (hover != hovered_.get()) {
    Send<IPointerExitHandler>(hovered_.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    hovered_ = hover;
    Send<IPointerEnterHandler>(hover, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  lastPointer_ = pos;
  pointerSeen_ = true;
}

bool EventSystem::HeldByAnotherPointer(const GameObject* object, int pointer) const {
  if (!object) return false;
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const auto& entry) { return entry.first != pointer && entry.second.pressed.get() == object; });
}

GameObject* EventSystem::PressTarget(GameObject* hit) {
  // A down handler anywhere up the chain beats a nearer click handler: for a click-only child
  // inside a parent that handles presses, the parent is pressed while the child stays the click
  // target.
  GameObject* down = HandlerObject<IPointerDownHandler>(hit);
  return down ? down : HandlerObject<IPointerClickHandler>(hit);
}

void EventSystem::PressPointer(const std::vector<CanvasTree::Node>& nodes, const PointerState& pointer) {
  pointerUsedLast_ = true;
  GameObject* hit = CanvasTree::Raycast(nodes, pointer.position);
  GameObject* down = HandlerObject<IPointerDownHandler>(hit);
  GameObject* target = PressTarget(hit);
  // A second finger on a held stick or button does not take it over.
  if (HeldByAnotherPointer(target, pointer.id)) return;
  Press& press = presses_[pointer.id];
  press.pressed = target;
  press.clickTarget = HandlerObject<IPointerClickHandler>(hit);
  press.dragged = HandlerObject<IDragHandler>(hit);
  press.pressPosition = press.lastPosition = pointer.position;
  PointerEventData data;
  data.position = data.pressPosition = pointer.position;
  data.pressTarget = target;
  Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

  Selectable* focus = nullptr;
  if (GameObject* owner = HandlerObject<Selectable>(hit)) {
    for (Selectable* s : owner->GetComponents<Selectable>()) {
      // There is no break, so the last fitting selectable on the object wins. With none, focus
      // stays null and the press clears the focus.
      if (s->navigable && s->IsInteractable()) focus = s;
    }
  }
  SetSelected(focus, false);
}

// A re-grip: a finger that landed on a held control while another held it, and rests on it still,
// takes it over when that one lifts, as if it had just pressed it.
void EventSystem::HandOver(const std::vector<CanvasTree::Node>& nodes, const GameObject* released) {
  if (!released) return;
  for (const PointerState& other : Input::pointers()) {
    if (!other.held || other.up || presses_.contains(other.id)) continue;
    if (PressTarget(CanvasTree::Raycast(nodes, other.position)) != released) continue;
    // The press starts at the finger's present position, so the first drag delta leaves out how
    // far it moved while waiting.
    PressPointer(nodes, other);
    return;
  }
}

void EventSystem::DragPointer(const PointerState& pointer, Press& press) {
  PointerEventData data;
  data.position = pointer.position;
  data.pressPosition = press.pressPosition;
  // Delta counts from the previous drag, not from the press: a press at x 100 moved to 110 and
  // then 125 yields 10 and 15, while pressPosition stays 100.
  data.delta = pointer.position - press.lastPosition;
  data.pressTarget = press.pressed.get();
  press.lastPosition = pointer.position;
  Send<IDragHandler>(press.dragged.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ReleasePointer(const std::vector<CanvasTree::Node>& nodes, const Vector2& position, Press& press) {
  PointerEventData data;
  data.position = position;
  data.pressPosition = press.pressPosition;
  data.pressTarget = press.pressed.get();
  Send<IPointerUpHandler>(press.pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* releasedOver = HandlerObject<IPointerClickHandler>(CanvasTree::Raycast(nodes, position));
  // Read after the up handlers, so a click target they destroyed is null here. Comparing handler
  // objects lets press and release hit different children of one button.
  if (press.clickTarget.get() && releasedOver == press.clickTarget.get()) {
    Send<IPointerClickHandler>(releasedOver, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

bool EventSystem::Reachable(const std::vector<CanvasTree::Node>& nodes, const GameObject& object, const UiRect& rect) {
  // Only the centre is tested: a rect from x 100 to 300 stays reachable under a cover ending at
  // 180, but not under one reaching past 200. A hit on a child, such as a label, counts as the
  // object.
  const GameObject* hit = CanvasTree::Raycast(nodes, rect.center());
  return hit && (hit == &object || hit->transform().IsChildOf(object.transform()));
}

std::vector<EventSystem::Candidate> EventSystem::Candidates(const std::vector<CanvasTree::Node>& nodes) const {
  std::vector<Candidate> out;
  for (const auto& node : nodes) {
    for (Selectable* s : node.object->GetComponents<Selectable>()) {
      if (!s->navigable || !s->isActiveAndEnabled() || !s->interactable || !node.interactable) continue;
      if (!Reachable(nodes, *node.object, node.rect)) continue;
      out.push_back({s, node.rect});
    }
  }
  return out;
}

std::vector<Selectable*> EventSystem::NavigationCandidates() const {
  std::vector<Selectable*> out;
  for (const auto& c : Candidates(CanvasTree::Collect(scene_))) out.push_back(c.selectable);
  return out;
}

Vector2 EventSystem::NavigationDirection() {
  Vector2 d{0.0f};
  // A single direction results: later tests overwrite earlier ones, so the stick beats the arrows
  // and its vertical axis beats the horizontal. Screen y grows downwards, so up is -1.
  if (Input::GetKeyDown(KeyCode::UpArrow)) d = {0, -1};
  if (Input::GetKeyDown(KeyCode::DownArrow)) d = {0, 1};
  if (Input::GetKeyDown(KeyCode::LeftArrow)) d = {-1, 0};
  if (Input::GetKeyDown(KeyCode::RightArrow)) d = {1, 0};
  // The stick counts once each time it crosses the threshold; stick up is positive.
  const Vector2 axes{Input::GetAxis(axes::kHorizontal), Input::GetAxis(axes::kVertical)};
  // Going from 0.3 to 0.7 counts once; holding 0.7 counts no more until the axis has fallen to 0.5
  // or below.
  if (axes.x > kAxisThreshold && lastAxes_.x <= kAxisThreshold) d = {1, 0};
  if (axes.x < -kAxisThreshold && lastAxes_.x >= -kAxisThreshold) d = {-1, 0};
  if (axes.y > kAxisThreshold && lastAxes_.y <= kAxisThreshold) d = {0, -1};
  if (axes.y < -kAxisThreshold && lastAxes_.y >= -kAxisThreshold) d = {0, 1};
  lastAxes_ = axes;
  return d;
}

void EventSystem::ProcessKeys() {
  // A shortcut that finds no reachable button falls through, so Escape can still act as the back
  // key.
  if (Button::AnyShortcutPressed() && PressShortcutButton(CanvasTree::Collect(scene_))) return;
  const Vector2 direction = NavigationDirection();
  const bool tab = Input::GetKeyDown(KeyCode::Tab);
  const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                      Input::GetKeyDown(KeyCode::JoystickButton0);
  const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1);
  if (direction == Vector2(0.0f) && !tab && !submit && !back) return;
  pointerUsedLast_ = false;
  // Nothing to move to or press (the fight): the keys belong to the fighter.
  if (!back && !Selectable::AnyNavigableEnabled()) return;

  const auto nodes = CanvasTree::Collect(scene_);
  if (back) {
    PressBackButton(nodes);
    return;
  }
  const auto candidates = Candidates(nodes);
  if (candidates.empty()) return;
  Selectable* current = selected();
  size_t index = candidates.size();
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].selectable == current) index = i;
  }
  // The focus is missing or unreachable, so this key only places it and a submit is not passed on.
  // The front candidate serves when the top screen has none.
  if (index == candidates.size()) {
    Selectable* first = FirstIn(candidates, TopLayer());
    SetSelected(first ? first : candidates.front().selectable, true);
    return;
  }
  focusVisible_ = true;
  if (submit) {
    current->OnSubmit();
    return;
  }
  if (tab) {
    const bool reverse = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const size_t n = candidates.size();
    // Adding n - 1 steps back without taking an unsigned index below zero: with n = 4, index 0
    // goes to 3 in reverse, and index 3 goes to 0 forwards.
    SetSelected(candidates[(index + (reverse ? n - 1 : 1)) % n].selectable, true);
    return;
  }
  if (current->OnMove(direction)) return;
  MoveFocus(candidates, direction);
}

void EventSystem::MoveFocus(const std::vector<Candidate>& candidates, const Vector2& direction) {
  const Candidate* from = nullptr;
  for (const auto& c : candidates) {
    if (c.selectable == selected()) from = &c;
  }
  if (!from) return;
  const Vector2 origin = from->rect.center();
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& c : candidates) {
    if (&c == from) continue;
    const Vector2 d = c.rect.center() - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 0.5f) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats closer but far off to the side.
    const float score = along + 2.0f * across;
    // Moving right, a centre at (100, 40) from the origin scores 100 + 2 * 40 = 180 and one at
    // (150, 0) scores 150, so the farther one wins. On a tie the earlier candidate stays.
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  if (best) SetSelected(best->selectable, true);
}

// The topmost reachable interactable button that `wanted` picks.
template <typename Pick>
Button* EventSystem::TopmostReachableButton(const std::vector<CanvasTree::Node>& nodes, Pick wanted) {
  // Walks the draw order backwards, so the last drawn match wins. navigable is not asked for,
  // which lets keys press buttons the focus cannot move to.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->interactable) continue;
    for (Button* b : it->object->GetComponents<Button>()) {
      if (wanted(*b) && b->IsInteractable() && Reachable(nodes, *it->object, it->rect)) return b;
    }
  }
  return nullptr;
}

void EventSystem::PressBackButton(const std::vector<CanvasTree::Node>& nodes) {
  if (Button* b = TopmostReachableButton(nodes, [](const Button& button) { return button.backKey; })) b->Press();
}

bool EventSystem::PressShortcutButton(const std::vector<CanvasTree::Node>& nodes) {
  Button* b = TopmostReachableButton(nodes, [](const Button& button) { return button.ShortcutPressed(); });
  if (b) b->Press();
  return b != nullptr;
}

}  // namespace platform
