#pragma once
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

// The active UI of a scene flattened in draw order: canvases by sortingOrder (then scene
// order), each canvas's objects depth first, parents before children. The renderer draws it
// front to back, the EventSystem hit-tests it back to front.
class CanvasTree {
 public:
  struct Node {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    UiLayout layout;
    UiRect rect;         // screen pixels
    float alpha = 1.0f;  // product of the CanvasGroups above and on the object
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<UiRect> clip;  // from RectMasks above the object
  };

  static std::vector<Node> Collect(const Scene& scene);

  // The topmost object whose graphic is a raycast target at the point, or null.
  static GameObject* Raycast(const std::vector<Node>& nodes, const Vector2& screenPoint);
};

}  // namespace platform
