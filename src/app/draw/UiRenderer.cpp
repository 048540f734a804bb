/*
 * Draws a scene's UI through a Painter, so the same scene can go to whatever kind of output the
 * painter makes. Draw sets the screen size, collects the canvas tree into nodes and paints them in
 * the order they come, images as filled shapes or pictures and texts as wrapped lines. Rectangles
 * from the tree are used as painter pixels, while lengths set on components, such as corner radii
 * and font sizes, are first multiplied by the node's vertical scale. One clip record is shared by
 * the whole pass, and the focus frame comes last, unclipped, on top of everything.
 */
#include "app/draw/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "app/draw/PictureDrawer.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using platform::CanvasTree;
using platform::UiRect;

constexpr float kPi = 3.14159265358979f;

// i/n as a float: how far round an arc the i-th of n steps is.
float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }
constexpr Color kFocusColor{255, 196, 0, 255};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Only the alpha channel takes the node's alpha, so fading a node leaves its hue alone: 0.5 in the
// colour and 0.5 on the node make 0.25, stored as 64.
Color ToColor(const platform::Color& c, float alpha) {
  return Color(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha));
}

RectF ToRect(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

// A missing `b` means no mask, so `a` comes back whole. A missing result means the opposite, that
// nothing is left to show; it must not be handed to ClipState::Set, which would take it as
// unclipped. Rectangles that only touch at an edge count as not overlapping.
std::optional<UiRect> Intersect(const UiRect& a, const std::optional<UiRect>& b) {
  if (!b) return a;
  const float x0 = std::max(a.x, b->x);
  const float y0 = std::max(a.y, b->y);
  const float x1 = std::min(a.xMax(), b->xMax());
  const float y1 = std::min(a.yMax(), b->yMax());
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return UiRect{x0, y0, x1 - x0, y1 - y0};
}

// Tracks the painter's clip so that nodes sharing a mask do not reset it each time.
class ClipState {
 public:
  // Starts out believing that the painter has no clip, so it has to be made while that is true. A
  // clip changed on the painter directly would leave this record stale, and a later Set could then
  // be skipped wrongly.
  explicit ClipState(Painter& painter) : painter_(painter) {}
  void Set(const std::optional<UiRect>& clip) {
    const bool has = clip.has_value();
    // With no clip before and after, the rectangles are not compared, as rect_ still holds
    // whatever mask was last in use.
    if (has == clipped_ && (!has || *clip == rect_)) return;
    clipped_ = has;
    if (has) {
      rect_ = *clip;
      painter_.SetClip(ToRect(rect_));
    } else {
      painter_.ClearClip();
    }
  }

 private:
  Painter& painter_;
  bool clipped_ = false;
  UiRect rect_;
};

// Always the same number of points, whatever the radius (a square corner repeats its point), so
// two outlines of one shape pair up point for point.
std::vector<PointF> RoundedOutline(const UiRect& r, float radius) {
  std::vector<PointF> points;
  // A radius over half the shorter side would make the corner arcs cross: a 100 by 40 box asked
  // for 30 gets 20.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const int steps = 6;
  // The order matches the angles below: corner 0 is the top right and sweeps from -90 to 0
  // degrees, and each later corner starts a quarter turn on. As y grows downward, rising angles
  // run clockwise on screen.
  const PointF centres[4] = {{r.xMax() - radius, r.y + radius},
                             {r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius},
                             {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -kPi * 0.5f + static_cast<float>(corner) * kPi * 0.5f;  // top-right corner first, clockwise
    // Both ends of the arc are included, so a corner gives 7 points and the outline 28. The
    // straight edges are simply the gaps between one corner's last point and the next one's first.
    for (int i = 0; i <= steps; ++i) {
      const float a = start + (kPi * 0.5f) * Fraction(i, steps);
      points.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
  return points;
}

// A rounded rectangle as pieces that do not overlap: three bands and four corner wedges. One
// polygon for the whole outline leaves slivers along the straight edges that the software
// rasteriser draws with gaps, and overlapping pieces would blend twice where translucent.
void FillRounded(Painter& painter, const UiRect& r, float radius, Color color) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // A corner this small would hardly show, so a single rectangle does.
  if (radius <= 0.5f) {
    painter.FillRect(ToRect(r), color);
    return;
  }
  // The middle band spans the full width between the corners; the next two fill the top and bottom
  // strips between the wedges. When the radius is half the height, this band has no height left.
  painter.FillRect({r.x, r.y + radius, r.width, r.height - 2.0f * radius}, color);
  painter.FillRect({r.x + radius, r.y, r.width - 2.0f * radius, radius}, color);
  painter.FillRect({r.x + radius, r.yMax() - radius, r.width - 2.0f * radius, radius}, color);
  const PointF centres[4] = {{r.xMax() - radius, r.y + radius},
                             {r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius},
                             {r.x + radius, r.y + radius}};
  const int steps = 6;
  for (int corner = 0; corner < 4; ++corner) {
    // Each wedge starts at its corner's centre, which makes it a convex quarter pie and lets it
    // meet the bands along straight edges.
    std::vector<PointF> wedge{centres[corner]};
    const float start = -kPi * 0.5f + static_cast<float>(corner) * kPi * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      const float a = start + (kPi * 0.5f) * Fraction(i, steps);
      wedge.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
    painter.FillPolygon(wedge, color);
  }
}

// The number of points depends on `segments` alone, not on the size, which lets StrokeShape pair
// the points of two ellipses by index.
std::vector<PointF> EllipseOutline(const UiRect& r, int segments = 40) {
  std::vector<PointF> points;
  const auto c = r.center();
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * Fraction(i, segments);
    points.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
  }
  return points;
}

void FillShape(Painter& painter, const platform::Image& image, const UiRect& r, float scale, Color color) {
  using Shape = platform::Image::Shape;
  switch (image.shape) {
    case Shape::Rect: painter.FillRect(ToRect(r), color); break;
    case Shape::Rounded: FillRounded(painter, r, image.cornerRadius * scale, color); break;
    case Shape::Circle:
      // Sides within half a pixel of each other count as equal, so rounding in the layout does not
      // turn a circle into a 40-sided polygon.
      if (std::fabs(r.width - r.height) < 0.5f) {
        painter.FillCircle({r.center().x, r.center().y}, r.width * 0.5f, color);
      } else {
        painter.FillPolygon(EllipseOutline(r), color);
      }
      break;
  }
}

// A clockwise pie from the top, split into convex slices the painter can fill.
void FillRadial(Painter& painter, const UiRect& r, float amount, Color color) {
  // The pie is cut from the ellipse that fits the rectangle, whatever the image's own shape is.
  const auto c = r.center();
  const float total = 2.0f * kPi * amount;
  // No slice may pass a quarter turn, which keeps each one convex. An amount of 0.6 is 216
  // degrees, or 2.4 quarters, so it becomes 3 slices of 72 degrees.
  const int slices = std::max(1, static_cast<int>(std::ceil(total / (kPi * 0.5f))));
  for (int s = 0; s < slices; ++s) {
    const float a0 = -kPi * 0.5f + total * Fraction(s, slices);
    const float a1 = -kPi * 0.5f + total * Fraction(s + 1, slices);
    std::vector<PointF> points{{c.x, c.y}};
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
      const float a = a0 + (a1 - a0) * Fraction(i, steps);
      points.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
    }
    painter.FillPolygon(points, color);
  }
}

// A line of `width` along the edge of a shape: rect, rounded rect of `radius`, or ellipse. The
// curved ones are a ring of quads between the outline grown and shrunk by half the width, point
// to point: a chain of separate thick lines left notches on the outside of every joint and
// blended twice where see-through pieces overlapped on the inside.
void StrokeShape(Painter& painter, platform::Image::Shape shape, const UiRect& r, float radius, Color color,
                 float width) {
  if (shape == platform::Image::Shape::Rect) {
    painter.DrawRect(ToRect(r), color, width);
    return;
  }
  const float half = width * 0.5f;
  const UiRect grown{r.x - half, r.y - half, r.width + width, r.height + width};
  // A line wider than the shape leaves an inner outline of no size rather than a negative one.
  const UiRect shrunk{r.x + half, r.y + half, std::max(r.width - width, 0.0f), std::max(r.height - width, 0.0f)};
  const bool rounded = shape == platform::Image::Shape::Rounded;
  // The radii move with the edges so the line keeps its width round the corners: radius 8 and
  // width 2 give 9 outside and 7 inside. Both outlines must come from the same function, as the
  // loop below indexes `inner` by the size of `outer`.
  const auto outer = rounded ? RoundedOutline(grown, radius + half) : EllipseOutline(grown);
  const auto inner = rounded ? RoundedOutline(shrunk, std::max(radius - half, 0.0f)) : EllipseOutline(shrunk);
  std::vector<PointF> quad(4);
  for (size_t i = 0; i < outer.size(); ++i) {
    // Wraps to point 0 after the last one, which closes the ring.
    const size_t next = (i + 1) % outer.size();
    quad = {outer[i], outer[next], inner[next], inner[i]};
    painter.FillPolygon(quad, color);
  }
}

void DrawOutline(Painter& painter, const platform::Image& image, const UiRect& r, float scale, Color color) {
  StrokeShape(painter, image.shape, r, image.cornerRadius * scale, color, image.outlineWidth * scale);
}

// The focus frame follows the focused control's own shape, a little outside it.
void DrawFocusFrame(Painter& painter, const platform::Selectable& focused) {
  constexpr float kGap = 3.0f;
  const platform::UiLayout layout = platform::RectTransform::LayoutOf(focused.gameObject());
  const UiRect r = layout.screen();
  const UiRect frame{r.x - kGap, r.y - kGap, r.width + 2.0f * kGap, r.height + 2.0f * kGap};
  const auto* image = focused.gameObject().GetComponent<platform::Image>();
  const auto shape = image ? image->shape : platform::Image::Shape::Rect;
  // The gap is added to the scaled radius so that the frame's corners share their centres with the
  // control's. A control without an Image gets a plain rectangle, which uses no radius.
  const float radius = image ? image->cornerRadius * layout.scale.y + kGap : 0.0f;
  StrokeShape(painter, shape, frame, radius, kFocusColor, 3.0f);
}

void DrawSpriteMark(Painter& painter, const platform::Image& image, const UiRect& r, Color base) {
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole string is
  // the name. A path that ends in a slash leaves no name and gets no mark.
  const std::string name = image.sprite.substr(image.sprite.find_last_of('/') + 1);
  if (name.empty()) return;
  const std::string initial(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  // Weighted brightness on a 0..255 scale picks dark or light ink: pure red comes to about 76 and
  // gets light ink, white comes to 255 and gets dark. The ink takes the base's alpha, so the mark
  // fades with its image.
  const float luminance = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
  const Color ink = luminance > 140.0f ? Color(20, 20, 20, base.a) : Color(245, 245, 245, base.a);
  painter.DrawText(initial, {r.center().x, r.center().y}, std::min(r.width, r.height) * 0.55f, ink,
                   {HAlign::Center, VAlign::Middle}, FontWeight::Bold);
}

// Tries the picture first, then the filled part of the shape, then the outline, and last the
// letter that stands in for a sprite that could not be drawn. `clip` must already hold the node's
// own clip, and holds it again on return.
void DrawImage(Painter& painter, ClipState& clip, const platform::Image& image, const CanvasTree::Node& node) {
  const Color color = ToColor(image.drawColor(), node.alpha);
  const UiRect& r = node.rect;
  const float scale = node.layout.scale.y;
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Color outline = ToColor(image.outlineColor, node.alpha);
  const bool outlined = image.outlineWidth > 0.0f && outline.a > 0;
  // A picture takes the place of the plain shape.
  if (!image.sprite.empty() && color.a > 0 && PictureDrawer::Draw(painter, image.sprite, ToRect(r), color)) {
    if (outlined) DrawOutline(painter, image, r, scale, outline);
    return;
  }
  // Applies to the plain shape only; a picture has already returned above and is drawn whole.
  const float fill = image.fillAmount;
  if (color.a > 0 && fill > 0.0f) {
    using Method = platform::Image::FillMethod;
    if (fill >= 1.0f) {
      FillShape(painter, image, r, scale, color);
    } else if (image.fillMethod == Method::Radial) {
      FillRadial(painter, r, fill, color);
    } else {
      // For a vertical bar from the start, a box at y 50 and 100 high with a fill of 0.25 gives a
      // part 25 high at y 150 - 25 = 125.
      UiRect part = r;
      const bool fromStart = image.fillOrigin == platform::Image::FillOrigin::Start;
      if (image.fillMethod == Method::Horizontal) {
        part.width = r.width * fill;
        if (!fromStart) part.x = r.xMax() - part.width;
      } else {
        part.height = r.height * fill;
        if (fromStart) part.y = r.yMax() - part.height;  // vertical bars grow upward
      }
      if (image.shape == platform::Image::Shape::Rect) {
        painter.FillRect(ToRect(part), color);
      } else if (auto partClip = Intersect(part, node.clip)) {
        // The whole shape is drawn through a clip of just the filled part, so a half-full rounded
        // bar keeps its round end and is cut straight at the fill. When the part lies wholly
        // outside the node's mask, this branch is not entered.
        clip.Set(partClip);
        FillShape(painter, image, r, scale, color);
        // The components still to be drawn on this node rely on its own clip.
        clip.Set(node.clip);
      }
    }
  }
  if (outlined) DrawOutline(painter, image, r, scale, outline);
  if (!image.sprite.empty() && color.a > 0) DrawSpriteMark(painter, image, r, color);
}

// |word| in pieces that each fit |width|, cut between UTF-8 characters (at least one a piece).
std::vector<std::string> SplitWord(Painter& painter, const std::string& word, float pixelSize, FontWeight weight,
                                   float width) {
  // Starts with one empty piece, so back() is valid from the first letter and the result is never
  // empty.
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < word.size();) {
    std::size_t end = at + 1;
    while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
    const std::string letter = word.substr(at, end - at);
    // A letter wider than the label still goes into an empty piece, so the loop moves on at any
    // width. With letters 10 wide and a width of 35, "abcdefgh" becomes "abc", "def" and "gh".
    if (!pieces.back().empty() && painter.MeasureText(pieces.back() + letter, pixelSize, weight).width > width) {
      pieces.emplace_back();
    }
    pieces.back() += letter;
    at = end;
  }
  return pieces;
}

void DrawLabel(Painter& painter, const platform::Text& text, const CanvasTree::Node& node) {
  if (text.text.empty()) return;
  const Color color = ToColor(text.drawColor(), node.alpha);
  if (color.a == 0) return;
  const UiRect& r = node.rect;
  const float px = text.fontSize * node.layout.scale.y;
  if (px <= 0.5f) return;
  const FontWeight weight = text.bold ? FontWeight::Bold : FontWeight::Regular;
  // A width of 0 tells WrapLines to break at newlines only.
  auto lines = UiRenderer::WrapLines(painter, text.text, px, weight, text.wrap ? r.width : 0.0f);
  if (text.maxLines > 0)
    UiRenderer::CutToLines(painter, lines, static_cast<std::size_t>(text.maxLines), px, weight, r.width);
  // The sample has no newline, so its height is that of one line; blank lines take the same
  // height.
  const float lineHeight = painter.MeasureText("Ag", px, weight).height;
  const float total = lineHeight * static_cast<float>(lines.size());

  // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, which is right
  // and middle.
  const int column = static_cast<int>(text.alignment) % 3;
  const int row = static_cast<int>(text.alignment) / 3;
  const HAlign h = column == 0 ? HAlign::Left : (column == 1 ? HAlign::Center : HAlign::Right);
  const float x = column == 0 ? r.x : (column == 1 ? r.x + r.width * 0.5f : r.xMax());
  // Lines taller than the box in total are not cut here: middle text runs over equally above and
  // below, bottom text over the top.
  float y = row == 0 ? r.y : (row == 1 ? r.y + (r.height - total) * 0.5f : r.yMax() - total);
  for (const auto& line : lines) {
    if (!line.empty()) painter.DrawText(line, {x, y}, px, color, {h, VAlign::Top}, weight);
    y += lineHeight;
  }
}

}  // namespace

// Lays out each newline-separated paragraph on its own, adding words to a line until the next
// would not fit. With letters and spaces 10 wide and a width of 50, "aa bb cc" gives "aa bb" and
// "cc". Empty text gives one empty line.
std::vector<std::string> UiRenderer::WrapLines(Painter& painter, const std::string& text, float pixelSize,
                                               FontWeight weight, float width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (width <= 0.0f || painter.MeasureText(paragraph, pixelSize, weight).width <= width) {
      out.push_back(paragraph);
    } else {
      std::string line;
      size_t i = 0;
      while (i < paragraph.size()) {
        size_t next = paragraph.find(' ', i);
        if (next == std::string::npos) next = paragraph.size();
        const std::string word = paragraph.substr(i, next - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (painter.MeasureText(word, pixelSize, weight).width > width) {
          // Wider than the label alone (a long name in a message): broken where the width ends.
          if (!line.empty()) out.push_back(line);
          auto pieces = SplitWord(painter, word, pixelSize, weight, width);
          // The last piece stays open as the current line, so the words after a broken one can
          // follow it on the same line.
          line = pieces.back();
          pieces.pop_back();
          out.insert(out.end(), pieces.begin(), pieces.end());
        } else if (!line.empty() && painter.MeasureText(candidate, pixelSize, weight).width > width) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        // Steps over the space, so a line broken here neither ends nor starts with it.
        i = next + 1;
      }
      out.push_back(line);
    }
    // Leaves after the last paragraph. Text that ends in a newline comes round once more first and
    // adds an empty line.
    if (end >= text.size()) break;
    start = end + 1;
  }
  return out;
}

// Shortens `lines` to `most` and ends the last one kept with an ellipsis; a list that already fits
// is left as it is. `most` must be at least 1, as the last line is taken after the resize, and
// DrawLabel calls this only for a positive maxLines.
void UiRenderer::CutToLines(Painter& painter, std::vector<std::string>& lines, std::size_t most, float pixelSize,
                            FontWeight weight, float width) {
  if (lines.size() <= most) return;
  lines.resize(most);
  static const std::string kEllipsis = "\u2026";
  std::string& last = lines.back();
  // Whole words go first, and single letters only once no space is left. With letters 10 wide and
  // a width of 60, "see the map" shrinks to "see the" and then "see", which fits with the
  // ellipsis. Each pass removes something, so at worst the ellipsis stands alone.
  while (!last.empty() && painter.MeasureText(last + kEllipsis, pixelSize, weight).width > width) {
    const auto space = last.rfind(' ');
    if (space != std::string::npos) {
      last.erase(space);
      continue;
    }
    // Starts at the last byte and backs up to the byte that begins its character, since cutting
    // inside a UTF-8 sequence would leave broken text.
    std::size_t cut = last.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;  // a whole letter
    last.erase(cut);
  }
  last += kEllipsis;
}

void UiRenderer::Draw(Painter& painter, platform::Scene& scene) {
  // Set ahead of Collect, so the layout is worked out against this painter's size.
  platform::Canvas::SetScreenSize({static_cast<float>(painter.width()), static_cast<float>(painter.height())});
  const auto nodes = CanvasTree::Collect(scene);
  ClipState clip(painter);
  for (const auto& node : nodes) {
    if (node.alpha <= 0.0f) continue;
    // A mask without area hides its node altogether, unlike an absent mask, which leaves it
    // unclipped.
    if (node.clip && (node.clip->width <= 0.0f || node.clip->height <= 0.0f)) continue;
    clip.Set(node.clip);
    for (const auto& component : node.object->components()) {
      if (!component->enabled()) continue;
      if (const auto* image = dynamic_cast<const platform::Image*>(component.get())) {
        DrawImage(painter, clip, *image, node);
      } else if (const auto* text = dynamic_cast<const platform::Text*>(component.get())) {
        DrawLabel(painter, *text, node);
      }
    }
  }
  // Lifts the last node's mask so that it cannot cut the focus frame, and leaves the painter
  // unclipped for whatever is drawn next.
  clip.Set(std::nullopt);
  if (const auto* events = scene.FindSystem<platform::EventSystem>(); events && events->focusVisible()) {
    const platform::Selectable* focused = events->selected();
    if (focused && focused->isActiveAndEnabled()) DrawFocusFrame(painter, *focused);
  }
}

}  // namespace app
