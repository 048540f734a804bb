/*
 * Passes the triangles built by TrianglePainter to the page's script as raw pointers and element
 * counts. Create starts the page's side first and builds a painter only if that worked, and the
 * private constructor leaves no other way in from outside. The script reads the structs by fixed
 * offsets, so their layout is a contract between both sides.
 */
#include "app/web/WebGlPainter.h"

#include "app/web/BrowserGlyphSource.h"

namespace app {

extern "C" {
// In library_rumblerow.js.
int rr_gl_start(int atlasWidth, int atlasHeight);
void rr_gl_draw(const void* vertices, int vertexCount, const void* indices, int indexCount, const void* batches,
                int batchCount, int frameStart);
}

// A field added to either struct has to be matched in the page's script, so a changed size stops
// the build here.
static_assert(sizeof(TrianglePainter::Vertex) == 16, "the page reads vertices 16 bytes apart");
static_assert(sizeof(TrianglePainter::Batch) == 20, "the page reads batches as five 32-bit numbers");

std::unique_ptr<WebGlPainter> WebGlPainter::Create(int width, int height) {
  if (!rr_gl_start(kAtlasSize, kAtlasSize)) return nullptr;
  return std::unique_ptr<WebGlPainter>(new WebGlPainter(width, height));
}

WebGlPainter::WebGlPainter(int width, int height)
    : TrianglePainter(width, height, std::make_unique<BrowserGlyphSource>(), kAtlasSize, kAtlasSize) {}

void WebGlPainter::Submit(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
                          const std::vector<Batch>& batches, bool frameStart) {
  // The pointers reach into the caller's vectors and are good only during this call. Counts are
  // elements, not bytes.
  rr_gl_draw(vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
             batches.data(), static_cast<int>(batches.size()), frameStart ? 1 : 0);
}

}  // namespace app
