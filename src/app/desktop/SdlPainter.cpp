#include "app/desktop/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/resources/Resources.h"

namespace app {

namespace {

constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 256;
constexpr std::size_t kMaxCachedTexts = 768;
constexpr long kTextKeepFrames = 90;  // text not drawn for this many frames is let go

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
}

SdlPainter::~SdlPainter() {
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ownsTtf_) TTF_Quit();
}

std::vector<std::string> SdlPainter::FontCandidates(FontWeight weight) {
  const char* file = weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  return {(platform::Resources::contentRoot() / "Fonts" / file).string(),
          std::string("/usr/share/fonts/truetype/dejavu/") + file, std::string("/usr/share/fonts/dejavu/") + file,
          std::string("/usr/local/share/fonts/") + file};
}

TTF_Font* SdlPainter::Font(float pixelSize, FontWeight weight) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontSize, kMaxFontSize);
  const auto key = std::make_pair(size, weight);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (ownsTtf_) {
    for (const auto& path : FontCandidates(weight)) {
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      font = TTF_OpenFont(path.c_str(), size);  // SDL_ttf's 72 dpi makes points equal pixels
      if (font) break;
    }
  }
  if (!font && !fontMissingLogged_) {
    fontMissingLogged_ = true;
    platform::Log::Error("text: cannot open DejaVu Sans (install fonts-dejavu-core, or put the .ttf files in "
                         "the content folder's Fonts/); text will not be drawn");
  }
  fonts_[key] = font;
  return font;
}

bool SdlPainter::hasFont() { return Font(16.0f, FontWeight::Regular) != nullptr; }

void SdlPainter::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlPainter::FillRect(const RectF& rect, Color color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) return;
  UseColor(color);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::DrawRect(const RectF& rect, Color color, float thickness) {
  const float t = std::min({std::max(thickness, 1.0f), rect.w / 2.0f, rect.h / 2.0f});
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
  FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
  FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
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
  scratch_.assign({{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}});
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
  UseColor(color);
  vertices_.clear();
  indices_.clear();
  const SDL_Color c = ToSdl(color);
  for (const PointF& p : points) vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0.0f, 0.0f}});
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

SdlPainter::CachedText* SdlPainter::Rasterise(const std::string& line, int size, FontWeight weight) {
  std::string key = std::to_string(size) + (weight == FontWeight::Bold ? "b|" : "r|") + line;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(static_cast<float>(size), weight);
  if (!font) return nullptr;
  // White glyphs, tinted per draw, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedText cached{texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (texts_.size() >= kMaxCachedTexts) EndFrame();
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
      if (CachedText* cached = Rasterise(line, size, weight)) {
        float x = position.x;
        if (align.horizontal == HAlign::Center) x -= cached->w / 2.0f;
        if (align.horizontal == HAlign::Right) x -= static_cast<float>(cached->w);
        SDL_SetTextureColorMod(cached->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(cached->texture, color.a);
        const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(cached->w), static_cast<float>(cached->h)};
        SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
      }
    }
    y += lineSkip;
  }
}

TextSize SdlPainter::MeasureText(const std::string& text, float pixelSize, FontWeight weight) {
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
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames || texts_.size() >= kMaxCachedTexts) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
