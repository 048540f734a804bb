#include "app/desktop/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "app/desktop/FontLocator.h"
#include "app/draw/OffsetPainter.h"
#include "platform/Log.h"

namespace app {

namespace {

constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 256;
constexpr std::size_t kMaxCachedTexts = 768;
constexpr long kTextKeepFrames = 90;  // text not drawn for this many frames is let go
constexpr std::size_t kMaxPictures = 1024;
constexpr long kPictureKeepFrames = 30;
constexpr long kMaxPicturePixels = 16L * 1024 * 1024;  // 64 MB of kept pictures at most
// See-through shapes larger than this (logical pixels) are drawn directly rather than kept.
constexpr float kMaxShapePixels = 1280.0f * 720.0f;
// What a cached picture is, first in its key, so a layer never matches a shape.
constexpr float kLayerPicture = 1.0f;
constexpr float kShapePicture = 2.0f;
constexpr float kRectPicture = 3.0f;
// SDL blends a filled rect pixel by pixel at about twice the cost of blitting a kept one; small
// rects are not worth a texture.
constexpr float kKeptRectPixels = 4096.0f;

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Lets go what was not used for `keepFrames` frames, and everything older than this frame while
// the cache is over `limit`.
template <typename Cache>
void Evict(Cache& cache, long frame, long keepFrames, std::size_t limit) {
  for (auto it = cache.begin(); it != cache.end();) {
    const long idle = frame - it->second.lastUsed;
    if (idle > keepFrames || (cache.size() >= limit && idle > 0)) {
      SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  // SDL_ttf counts its users, so every painter takes and releases its own share.
  if (TTF_Init() != 0) {
    platform::Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  } else {
    ownsTtf_ = true;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    targetsWork_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // SDL's software rasteriser blends each see-through triangle through a scratch surface of
    // its own; a kept texture is one blit. GPUs blend triangles for free.
    softwareShapes_ = targetsWork_ && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

SdlPainter::~SdlPainter() {
  DropCaches();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ownsTtf_) TTF_Quit();
}

TTF_Font* SdlPainter::Font(float pixelSize, FontWeight weight) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontSize, kMaxFontSize);
  const auto key = std::make_pair(size, weight);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  const std::string& path = FontLocator::PathFor(weight);
  if (ownsTtf_ && !path.empty()) {
    font = TTF_OpenFont(path.c_str(), size);  // SDL_ttf's 72 dpi makes points equal pixels
  }
  if (!font && !fontMissingLogged_) {
    fontMissingLogged_ = true;
    const std::string reason = path.empty() ? "no such font was found" : path + ": " + TTF_GetError();
    platform::Log::Error("text: cannot open " + FontLocator::Description(weight) + ": " + reason +
                         " (install fonts-dejavu-core); text will not be drawn");
  }
  fonts_[key] = font;
  return font;
}

bool SdlPainter::hasFont() { return Font(16.0f, FontWeight::Regular) != nullptr; }

void SdlPainter::Clear(Color color) {
  SDL_Rect bounds;
  if (BeginStraightFill(bounds)) {
    // As SDL's clear: the whole surface, whatever the clip.
    FillRows({0, 0, surface_->w, surface_->h}, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlPainter::FillRect(const RectF& rect, Color color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) return;
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  if (color.a < 255 && rect.w * rect.h >= kKeptRectPixels && KeepsSeeThrough() && DrawSeeThroughRect(rect, color))
    return;
  if (SDL_Rect bounds; color.a == 255 && BeginStraightFill(bounds)) {
    FillStraight(rect, color, bounds);
    return;
  }
  UseColor(color);
  strips_.clear();
  if (color.a == 255 && softwareShapes_ && CutIntoStrips(r)) {
    SDL_RenderFillRectsF(renderer_, strips_.data(), static_cast<int>(strips_.size()));
  } else {
    SDL_RenderFillRectF(renderer_, &r);
  }
}

void SdlPainter::FillRects(const std::vector<RectF>& rects, Color color) {
  if (color.a == 0) return;
  if (SDL_Rect bounds; color.a == 255 && BeginStraightFill(bounds)) {
    for (const RectF& rect : rects) FillStraight(rect, color, bounds);
    return;
  }
  UseColor(color);
  strips_.clear();
  for (const RectF& rect : rects) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) continue;
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    const bool cut = color.a == 255 && softwareShapes_ && CutIntoStrips(r);
    if (!cut) strips_.push_back(r);
  }
  SDL_RenderFillRectsF(renderer_, strips_.data(), static_cast<int>(strips_.size()));
}

bool SdlPainter::BeginStraightFill(SDL_Rect& bounds) {
  if (!surface_ || surface_->format->BytesPerPixel != 4 || paintingPicture_ || SDL_GetRenderTarget(renderer_)) {
    return false;
  }
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return false;
  bounds = {0, 0, std::min(viewport.w, surface_->w), std::min(viewport.h, surface_->h)};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) bounds = {0, 0, 0, 0};
  }
  // SDL's software fill either streams rows past the cache (from 16 pixels wide) or stores one
  // pixel at a time, and the blends drawn next read those pixels back; a plain fill does neither.
  SDL_RenderFlush(renderer_);  // what was asked for before goes down first
  return true;
}

void SdlPainter::FillStraight(const RectF& rect, Color color, const SDL_Rect& bounds) {
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.w) || !std::isfinite(rect.h)) return;
  // Whole pixels the way SDL's software renderer cuts them ([trunc(x), trunc(x) + trunc(w)), at
  // least one), in double and held near the surface so a rect far off it cannot overflow an int.
  const auto span = [](float at, float size, int limit) {
    const double from = std::trunc(static_cast<double>(at));
    const double to = from + std::max(std::trunc(static_cast<double>(size)), 1.0);
    const double high = static_cast<double>(limit) + 1.0;
    return std::pair<int, int>(static_cast<int>(std::clamp(from, -1.0, high)),
                               static_cast<int>(std::clamp(to, -1.0, high)));
  };
  const auto [left, right] = span(rect.x, rect.w, surface_->w);
  const auto [top, bottom] = span(rect.y, rect.h, surface_->h);
  const SDL_Rect wanted{left, top, right - left, bottom - top};
  SDL_Rect area;
  if (SDL_IntersectRect(&wanted, &bounds, &area)) {
    FillRows(area, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, 255));
  }
}

void SdlPainter::FillRows(const SDL_Rect& area, Uint32 pixel) {
  auto* pixels = static_cast<Uint8*>(surface_->pixels);
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::fill_n(reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch) + area.x, area.w,
                pixel);
  }
}

bool SdlPainter::CutIntoStrips(const SDL_FRect& rect) {
  // SDL's SSE fill streams rows of 16 pixels and more past the cache, and pays dearly for every
  // row of a rect that is not screen-wide (a 24-pixel window pane costs as much as a 512-pixel
  // band). Strips under 16 pixels take its plain loop instead.
  constexpr int kStrip = 15;
  constexpr int kStreamedWidth = 512;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  // Whole pixels the way SDL's software renderer cuts them, so the strips cover the same pixels.
  const int x = static_cast<int>(rect.x);
  const int w = std::max(static_cast<int>(rect.w), 1);
  if (scaleX != 1.0f || scaleY != 1.0f || w >= kStreamedWidth) return false;
  const float y = static_cast<float>(static_cast<int>(rect.y));
  const float h = static_cast<float>(std::max(static_cast<int>(rect.h), 1));
  for (int left = 0; left < w; left += kStrip) {
    strips_.push_back(SDL_FRect{static_cast<float>(x + left), y, static_cast<float>(std::min(kStrip, w - left)), h});
  }
  return true;
}

void SdlPainter::FillCircle(PointF centre, float radius, Color color) {
  if (radius <= 0.0f || color.a == 0) return;
  const int segments = std::clamp(static_cast<int>(radius * 0.8f) + 12, 12, 72);
  scratch_.clear();
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    scratch_.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  Fan(scratch_, color);
}

void SdlPainter::DrawLine(PointF from, PointF to, Color color, float thickness) {
  if (color.a == 0) return;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (thickness <= 1.0f || length <= 0.0f) {
    if (length <= 0.0f && thickness > 1.0f) return;
    UseColor(color);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
    return;
  }
  const float nx = -dy / length * thickness * 0.5f;
  const float ny = dx / length * thickness * 0.5f;
  scratch_.assign(
      {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}});
  Fan(scratch_, color);
}

void SdlPainter::FillPolygon(const std::vector<PointF>& points, Color color) {
  if (points.size() < 3 || color.a == 0) return;
  Fan(points, color);
}

void SdlPainter::UseColor(Color color) {
  // Opaque fills skip blending: in software that is the difference between a memset and a
  // per-pixel blend.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
}

void SdlPainter::Fan(const std::vector<PointF>& points, Color color) {
  if (color.a < 255 && KeepsSeeThrough() && DrawSeeThroughShape(points, color)) return;
  UseColor(color);
  DrawTriangles(points, color, {0.0f, 0.0f});
}

void SdlPainter::DrawTriangles(const std::vector<PointF>& points, Color color, PointF shift) {
  vertices_.clear();
  indices_.clear();
  const SDL_Color c = ToSdl(color);
  for (const PointF& p : points) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x + shift.x, p.y + shift.y}, c, SDL_FPoint{0.0f, 0.0f}});
  }
  // Zig-zag across the outline instead of a fan round one corner: the triangles come out as
  // slabs rather than slivers, and the software renderer scans each triangle's bounding box.
  int lo = 0;
  int hi = static_cast<int>(points.size()) - 1;
  bool fromLow = true;
  while (hi - lo >= 2) {
    if (fromLow) {
      indices_.insert(indices_.end(), {lo, lo + 1, hi});
      ++lo;
    } else {
      indices_.insert(indices_.end(), {lo, hi - 1, hi});
      --hi;
    }
    fromLow = !fromLow;
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

bool SdlPainter::KeepsSeeThrough() const {
  if (!softwareShapes_ || paintingPicture_) return false;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return scaleX == 1.0f && scaleY == 1.0f;
}

bool SdlPainter::DrawSeeThroughShape(const std::vector<PointF>& points, Color color) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const PointF& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const RectF box{std::floor(minX), std::floor(minY), std::ceil(maxX) + 1.0f - std::floor(minX),
                  std::ceil(maxY) + 1.0f - std::floor(minY)};
  // The shape relative to its whole-pixel corner: the same shape anywhere at the same sub-pixel
  // phase covers the same pixels.
  scratchKey_.assign({kShapePicture, static_cast<float>(color.r), static_cast<float>(color.g),
                      static_cast<float>(color.b), static_cast<float>(color.a)});
  for (const PointF& p : points) scratchKey_.insert(scratchKey_.end(), {p.x - box.x, p.y - box.y});
  // Drawn without blending, the texture holds the colour and its alpha where the shape is, and
  // blitting it blends exactly as SDL blends a see-through triangle.
  return PutSeeThrough(box, SDL_BLENDMODE_NONE, Color(0, 0, 0, 0), [&] {
    DrawTriangles(points, color, {-box.x, -box.y});
  });
}

bool SdlPainter::DrawSeeThroughRect(const RectF& rect, Color color) {
  // SDL cuts a rect's corner toward zero; the picture's corner does the same, so the kept rect
  // covers the same pixels.
  const float x0 = std::trunc(rect.x);
  const float y0 = std::trunc(rect.y);
  scratchKey_.assign({kRectPicture, static_cast<float>(color.r), static_cast<float>(color.g),
                      static_cast<float>(color.b), static_cast<float>(color.a), rect.x - x0, rect.y - y0, rect.w,
                      rect.h});
  return PutSeeThrough({x0, y0, std::ceil(rect.w) + 1.0f, std::ceil(rect.h) + 1.0f}, SDL_BLENDMODE_NONE,
                       Color(0, 0, 0, 0), [&] {
                         SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
                         const SDL_FRect inside{rect.x - x0, rect.y - y0, rect.w, rect.h};
                         SDL_RenderFillRectF(renderer_, &inside);
                       });
}

bool SdlPainter::PutSeeThrough(const RectF& box, SDL_BlendMode mode, Color background,
                               const std::function<void()>& paint) {
  const bool onCanvas = box.x < static_cast<float>(width_) && box.y < static_cast<float>(height_) &&
                        box.x + box.w > 0.0f && box.y + box.h > 0.0f;
  if (!onCanvas) return true;
  if (box.w * box.h > kMaxShapePixels) return false;
  Picture* picture = FindOrPaint(scratchKey_, {0.0f, 0.0f, box.w, box.h}, {0.0f, 0.0f}, mode, background, paint);
  if (!picture) return false;
  Put(*picture, {box.x, box.y});
  return true;
}

std::size_t SdlPainter::KeyHash::operator()(const LayerKey& key) const {
  std::size_t hash = 1469598103934665603ull;
  for (float v : key) hash = (hash ^ std::hash<float>{}(v)) * 1099511628211ull;
  return hash;
}

SdlPainter::Picture* SdlPainter::FindOrPaint(LayerKey& key, const RectF& area, PointF phase, SDL_BlendMode mode,
                                             Color background, const std::function<void()>& paint) {
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  // Drawn at the output's own resolution, so a scaled-up window stays sharp.
  const int pixelsW = std::max(1, static_cast<int>(std::ceil(area.w * scaleX)));
  const int pixelsH = std::max(1, static_cast<int>(std::ceil(area.h * scaleY)));
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixelsW, pixelsH);
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (previous || SDL_SetRenderTarget(renderer_, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_RenderSetScale(renderer_, scaleX, scaleY);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  paintingPicture_ = true;
  paint();
  paintingPicture_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  picturePixels_ += static_cast<long>(pixelsW) * pixelsH;
  if (pictures_.size() >= kMaxPictures || picturePixels_ > kMaxPicturePixels) TrimPictures(frame_ + 1);
  Picture picture{texture, area.x, area.y, area.w, area.h, phase, frame_, static_cast<long>(pixelsW) * pixelsH};
  return &(pictures_[std::move(key)] = picture);
}

void SdlPainter::Put(const Picture& picture, PointF offset) {
  const SDL_FRect dst{picture.x + std::round(offset.x - picture.phase.x),
                      picture.y + std::round(offset.y - picture.phase.y), picture.w, picture.h};
  SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dst);
}

void SdlPainter::DrawCachedLayer(const LayerKey& key, const RectF& extent, PointF offset, Color clearColor,
                                 const std::function<void(Painter&)>& paint) {
  if (!targetsWork_ || paintingPicture_) {
    Painter::DrawCachedLayer(key, extent, offset, clearColor, paint);
    return;
  }
  const float x0 = std::floor(extent.x);
  const float y0 = std::floor(extent.y);
  const RectF area{x0, y0, std::ceil(extent.x + extent.w) - x0, std::ceil(extent.y + extent.h) - y0};
  if (area.w <= 0.0f || area.h <= 0.0f) return;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  scratchKey_.assign({kLayerPicture, area.x, area.y, area.w, area.h, scaleX, scaleY, static_cast<float>(clearColor.r),
                      static_cast<float>(clearColor.g), static_cast<float>(clearColor.b)});
  scratchKey_.insert(scratchKey_.end(), key.begin(), key.end());
  // The first drawing keeps its sub-pixel phase; later frames move it by whole pixels.
  const PointF phase{offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
  const Color background(clearColor.r, clearColor.g, clearColor.b, 0);
  Picture* picture = FindOrPaint(scratchKey_, area, phase, SDL_BLENDMODE_BLEND, background, [&] {
    OffsetPainter inside(*this, {phase.x - area.x, phase.y - area.y});
    paint(inside);
  });
  if (picture) {
    Put(*picture, offset);
  } else {
    Painter::DrawCachedLayer(key, extent, offset, clearColor, paint);
  }
}

SdlPainter::CachedText* SdlPainter::Rasterise(const std::string& line, int size, FontWeight weight, Color color) {
  std::string key = std::to_string(size) + (weight == FontWeight::Bold ? "b" : "r") + std::to_string(color.r) + "," +
                    std::to_string(color.g) + "," + std::to_string(color.b) + "," + std::to_string(color.a) + "|" +
                    line;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(static_cast<float>(size), weight);
  if (!font) return nullptr;
  // Glyphs in their own colour: a tinted blit takes SDL's slow per-pixel path, a plain one does not.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), ToSdl(color));
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedText cached{texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (texts_.size() >= kMaxCachedTexts) Evict(texts_, frame_ + 1, kTextKeepFrames, kMaxCachedTexts);
  return &(texts_[std::move(key)] = cached);
}

void SdlPainter::DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align,
                          FontWeight weight) {
  if (text.empty() || color.a == 0 || pixelSize <= 0.0f) return;
  TTF_Font* font = Font(pixelSize, weight);
  if (!font) return;
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontSize, kMaxFontSize);
  const TextSize total = MeasureText(text, pixelSize, weight);
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  float y = position.y;
  if (align.vertical == VAlign::Middle) y -= total.height / 2.0f;
  if (align.vertical == VAlign::Bottom) y -= total.height;
  for (const std::string& line : SplitLines(text)) {
    if (!line.empty()) {
      if (CachedText* cached = Rasterise(line, size, weight, color)) {
        float x = position.x;
        if (align.horizontal == HAlign::Center) x -= static_cast<float>(cached->w) / 2.0f;
        if (align.horizontal == HAlign::Right) x -= static_cast<float>(cached->w);
        const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(cached->w), static_cast<float>(cached->h)};
        SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
      }
    }
    y += lineSkip;
  }
}

TextSize SdlPainter::MeasureText(const std::string& text, float pixelSize, FontWeight weight) {
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|") + text;
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  const TextSize size = Measure(text, pixelSize, weight);
  // Layout measures the same labels every frame; the set of them is small but not bounded.
  if (sizes_.size() >= kMaxCachedTexts) sizes_.clear();
  sizes_.emplace(std::move(key), size);
  return size;
}

TextSize SdlPainter::Measure(const std::string& text, float pixelSize, FontWeight weight) {
  TTF_Font* font = Font(pixelSize, weight);
  const auto lines = SplitLines(text);
  if (!font) {
    // No font: a rough guess keeps layouts sane.
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    return {0.55f * pixelSize * static_cast<float>(longest), 1.2f * pixelSize * static_cast<float>(lines.size())};
  }
  int widest = 0;
  for (const auto& line : lines) {
    int w = 0;
    int h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size()))};
}

void SdlPainter::SetClip(const RectF& rect) {
  const SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                   std::max(0, static_cast<int>(std::ceil(rect.w))), std::max(0, static_cast<int>(std::ceil(rect.h)))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlPainter::EndFrame() {
  ++frame_;
  Evict(texts_, frame_, kTextKeepFrames, kMaxCachedTexts);
  TrimPictures(frame_);
}

void SdlPainter::TrimPictures(long frame) {
  const bool full = pictures_.size() >= kMaxPictures || picturePixels_ > kMaxPicturePixels;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const long idle = frame - it->second.lastUsed;
    if (idle > kPictureKeepFrames || (full && idle > 0)) {
      SDL_DestroyTexture(it->second.texture);
      picturePixels_ -= it->second.pixels;
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlPainter::DropCaches() {
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
  texts_.clear();
  sizes_.clear();
  for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
  pictures_.clear();
  picturePixels_ = 0;
}

}  // namespace app
