#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/draw/TrianglePainter.h"

namespace app {

// Draws on the page's canvas through WebGL: the frame's triangles go to the GPU in one upload and
// a draw call a clip, text from a glyph atlas the browser's font engine fills. A frame costs the
// page a handful of calls however much is on the screen.
class WebGlPainter : public TrianglePainter {
 public:
  // The atlas's side in pixels: room for the UI's texts in both languages at the sizes it uses.
  static constexpr int kAtlasSize = 1024;

  // A painter over the page's WebGL context, or null when the browser gives none.
  static std::unique_ptr<WebGlPainter> Create(int width, int height);

 protected:
  void Submit(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
              const std::vector<Batch>& batches, bool frameStart) override;

 private:
  WebGlPainter(int width, int height);
};

}  // namespace app
