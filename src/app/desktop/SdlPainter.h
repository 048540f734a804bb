#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/draw/Painter.h"

namespace app {

// Painter over an SDL_Renderer: shapes as SDL geometry, text with SDL_ttf in DejaVu Sans. Sizes
// are in the renderer's logical pixels. Text is rasterised once per (text, size, weight, colour),
// cached layers and (in software) see-through shapes are kept as textures while they are drawn;
// call EndFrame after presenting so unused ones are let go.
class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, int width, int height);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }

  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void FillRects(const std::vector<RectF>& rects, Color color) override;
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;
  void DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                       const std::function<void(Painter&)>& paint) override;

  void EndFrame() override;
  // The surface the renderer draws on, when it is a software renderer over a surface we hold:
  // opaque rects are then written into it directly.
  void DrawStraightInto(SDL_Surface* surface) { surface_ = surface; }
  // Lets every cached texture go (the renderer lost its textures, or the output changed).
  void DropCaches();
  // False when DejaVu Sans could not be opened (text is then not drawn; the reason was logged).
  bool hasFont();

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    long lastUsed = 0;
  };
  // A picture kept in a texture: (x, y) is where its top-left pixel goes in the coordinates it
  // was drawn in, `phase` the sub-pixel offset it was drawn at.
  struct Picture {
    SDL_Texture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    PointF phase;
    long lastUsed = 0;
    long pixels = 0;  // of the texture
  };
  struct KeyHash {
    std::size_t operator()(const LayerKey& key) const;
  };
  TTF_Font* Font(float pixelSize, FontWeight weight);
  CachedText* Rasterise(const std::string& line, int size, FontWeight weight, Color color);
  // Adds the rect to strips_, cut the way SDL's software fill is fast at; false when it is
  // better filled whole.
  bool CutIntoStrips(const SDL_FRect& rect);
  // Whether opaque fills can go straight into surface_ now (there is one, nothing is being drawn
  // into a texture, the output is not scaled); if so, flushes what SDL was asked to draw before
  // and gives the pixels a fill may touch (the output within the clip).
  bool BeginStraightFill(SDL_Rect& bounds);
  // An opaque rect in surface_, covering within `bounds` the pixels SDL's fill would.
  void FillStraight(const RectF& rect, Color color, const SDL_Rect& bounds);
  void FillRows(const SDL_Rect& area, Uint32 pixel);
  TextSize Measure(const std::string& text, float pixelSize, FontWeight weight);
  void Fan(const std::vector<PointF>& points, Color color);
  void DrawTriangles(const std::vector<PointF>& points, Color color, PointF shift);
  // See-through shapes are kept only at one pixel per logical pixel: scaled, pictures put down
  // at whole logical pixels would not line up with their neighbours.
  bool KeepsSeeThrough() const;
  bool DrawSeeThroughShape(const std::vector<PointF>& points, Color color);
  bool DrawSeeThroughRect(const RectF& rect, Color color);
  // Puts down the picture under scratchKey_ at `box`, painting it first (in its own pixels,
  // `mode` over `background`) when it is not kept yet. False when it could not be kept.
  bool PutSeeThrough(const RectF& box, SDL_BlendMode mode, Color background, const std::function<void()>& paint);
  // The picture under `key` (the key is taken), drawn by `paint` into a new texture of `area`
  // when there is none yet; null when no texture can be made.
  Picture* FindOrPaint(LayerKey& key, const RectF& area, PointF phase, SDL_BlendMode mode, Color background,
                       const std::function<void()>& paint);
  void Put(const Picture& picture, PointF offset);
  // Lets go pictures unused for a while, and all not used in `frame` while over the limits.
  void TrimPictures(long frame);
  void UseColor(Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;
  int width_;
  int height_;
  bool ownsTtf_ = false;
  bool fontMissingLogged_ = false;
  std::map<std::pair<int, FontWeight>, TTF_Font*> fonts_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<std::string, TextSize> sizes_;
  std::unordered_map<LayerKey, Picture, KeyHash> pictures_;
  LayerKey scratchKey_;
  long picturePixels_ = 0;
  bool targetsWork_ = false;     // the renderer can draw into textures
  bool softwareShapes_ = false;  // SDL's own rasteriser: keep see-through shapes, cut rects into strips
  bool paintingPicture_ = false;
  long frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PointF> scratch_;
  std::vector<SDL_FRect> strips_;
};

}  // namespace app
