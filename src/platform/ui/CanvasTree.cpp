/*
 * Flattens the active UI into one list in draw order, with the layout, group state and clip of
 * each object already worked out. Collect finds the root canvases, sorts them and walks each one
 * depth first. Raycast reads the same list from the end, so what is drawn last is hit first.
 */
#include "platform/ui/CanvasTree.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Appends nodes parent before child. Groups and clip are passed by value, so what one branch
// changes never reaches its siblings.
struct Walker {
  std::vector<CanvasTree::Node>& out;

  void Visit(GameObject& object, const Canvas* canvas, const UiLayout& parentLayout, CanvasGroup::State groups,
             std::optional<UiRect> clip) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    CanvasTree::Node node;
    node.object = &object;
    node.canvas = canvas;
    node.layout = RectTransform::ChildLayout(object, parentLayout);
    node.rect = node.layout.screen();
    groups = CanvasGroup::Apply(object, groups);
    node.alpha = groups.alpha;
    node.interactable = groups.interactable;
    node.blocksRaycasts = groups.blocksRaycasts;
    node.clip = clip;
    out.push_back(node);
    // The node was stored before this, so a mask clips its descendants and not its own object.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
      clip = clip ? Intersect(*clip, node.rect) : node.rect;
    }
    for (Transform* child : object.transform().children()) {
      Visit(child->gameObject(), canvas, node.layout, groups, clip);
    }
  }

  // Rectangles that do not meet give zero size, not a negative one: x from 0 to 100 against 150 to
  // 200 yields x 150 and width max(0, 100 - 150) = 0.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

// Active canvases that are not inside another canvas, in scene order.
void FindRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    // The search stops here, so a nested canvas is walked as a plain child and its sortingOrder
    // has no effect.
    return;
  }
  for (Transform* child : object.transform().children()) FindRootCanvases(child->gameObject(), out);
}

}  // namespace

std::vector<CanvasTree::Node> CanvasTree::Collect(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : scene.RootObjects()) FindRootCanvases(*root, canvases);
  // Must be stable: canvases of equal order keep their scene order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Node> nodes;
  Walker walker{nodes};
  for (Canvas* canvas : canvases) {
    // Groups above the canvas still count (a canvas under a faded parent fades too).
    CanvasGroup::State above;
    if (const Transform* parent = canvas->transform().parent()) above = CanvasGroup::Combined(parent->gameObject());
    walker.Visit(canvas->gameObject(), canvas, Canvas::ScreenLayout(), above, std::nullopt);
  }
  return nodes;
}

GameObject* CanvasTree::Raycast(const std::vector<Node>& nodes, const Vector2& p) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->blocksRaycasts) continue;
    // Outside the clip the object is not drawn, so it must not catch the pointer either.
    if (it->clip && !it->clip->Contains(p)) continue;
    for (const Graphic* g : it->object->GetComponents<Graphic>()) {
      if (g->enabled() && g->raycastTarget && g->HitShape(p, it->rect)) return it->object;
    }
  }
  return nullptr;
}

}  // namespace platform
