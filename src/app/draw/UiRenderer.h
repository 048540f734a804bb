#pragma once
#include <string>
#include <vector>

#include "app/draw/Painter.h"

namespace platform {
class Image;
class Scene;
class Text;
}  // namespace platform

namespace app {

// Draws every active canvas of a scene through a Painter, in draw order: images as rects,
// rounded rects or circles (partly filled for bars), texts wrapped and aligned in their rects,
// all faded by their CanvasGroups; last, a frame around the control that has the key focus.
// Draw also tells the canvases the painter's size, so pointer hits use the same pixels.
class UiRenderer {
 public:
  static void Draw(Painter& painter, platform::Scene& scene);

  // Lines of `text` that fit `width` pixels at `pixelSize` (words are not split).
  static std::vector<std::string> WrapLines(Painter& painter, const std::string& text, float pixelSize,
                                            FontWeight weight, float width);
  // Keeps the first `most` of `lines`, the last of them ending in "…" within `width`, when
  // there are more.
  static void CutToLines(Painter& painter, std::vector<std::string>& lines, std::size_t most, float pixelSize,
                         FontWeight weight, float width);
};

}  // namespace app
