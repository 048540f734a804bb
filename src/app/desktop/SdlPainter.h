#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/desktop/Painter.h"

namespace app {

// Painter over an SDL_Renderer: shapes as SDL geometry, text with SDL_ttf in DejaVu Sans. Sizes
// are in the renderer's logical pixels. Text is rasterised once per (text, size, weight) and kept
// while it is drawn; call EndFrame after presenting so unused text is let go.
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
  void DrawRect(const RectF& rect, Color color, float thickness = 1.0f) override;
  void FillCircle(PointF centre, float radius, Color color) override;
  void DrawLine(PointF from, PointF to, Color color, float thickness = 1.0f) override;
  void FillPolygon(const std::vector<PointF>& points, Color color) override;
  void DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align = {},
                FontWeight weight = FontWeight::Regular) override;
  TextSize MeasureText(const std::string& text, float pixelSize, FontWeight weight = FontWeight::Regular) override;
  void SetClip(const RectF& rect) override;
  void ClearClip() override;

  void EndFrame();
  // False when DejaVu Sans could not be opened (text is then not drawn; the reason was logged).
  bool hasFont();

  // Where the fonts are looked for: the content folder's Fonts/, then the system's DejaVu.
  static std::vector<std::string> FontCandidates(FontWeight weight);

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    long lastUsed = 0;
  };
  TTF_Font* Font(float pixelSize, FontWeight weight);
  CachedText* Rasterise(const std::string& line, int size, FontWeight weight);
  void Fan(const std::vector<PointF>& points, Color color);
  void UseColor(Color color);

  SDL_Renderer* renderer_;
  int width_;
  int height_;
  bool ownsTtf_ = false;
  bool fontMissingLogged_ = false;
  std::map<std::pair<int, FontWeight>, TTF_Font*> fonts_;
  std::unordered_map<std::string, CachedText> texts_;
  long frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PointF> scratch_;
};

}  // namespace app
