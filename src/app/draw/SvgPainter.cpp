/*
 * Records drawing calls as SVG text. Each call appends one element to `body_`, in call order,
 * which is also the order SVG paints in, and Document wraps that text in a header and a root
 * element. A clip is an open group that later elements fall into, so `clipped_` must match whether
 * a closing tag is still owed. SetClip, ClearClip, Clear and Document all depend on that flag.
 */
#include "app/draw/SvgPainter.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

// Two decimals are far finer than any screen shows and keep the file small.
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s = text;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // "3.00" has shrunk to "3." by now and becomes "3", while "12.50" is already "12.5". The point
  // stops the loop above, so the zeros of "100.00" before it survive.
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and would otherwise end up as "-0".
  return s == "-0" ? "0" : s;
}

// One pass over the bytes, so the ampersands it writes are not escaped again. The bytes of
// multi-byte UTF-8 characters match none of the cases and pass through whole.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// DejaVu Sans averages about 0.6 em a character, bold a little more.
constexpr float kAverageAdvance = 0.6f;
constexpr float kBoldAdvance = 0.66f;
constexpr float kLineHeight = 1.17f;

}  // namespace

// Begins with a space so that it can follow another attribute directly. Opacity is written only
// when needed: (255, 0, 128, 128) gives fill #ff0080 with fill-opacity 0.5.
std::string SvgPainter::Fill(Color color) {
  char text[48];
  std::snprintf(text, sizeof text, " fill=\"#%02x%02x%02x\"", color.r, color.g, color.b);
  std::string s = text;
  if (color.a < 255) s += " fill-opacity=\"" + Num(color.a / 255.0f) + "\"";
  return s;
}

void SvgPainter::Clear(Color color) {
  // Everything drawn so far is covered: start the document over, unclipped.
  body_.str("");
  // The text just dropped may have held an open group. Were the flag left set, the next ClearClip
  // would write a closing tag with no group to close.
  clipped_ = false;
  if (color.a > 0) body_ << "<rect width=\"" << width_ << "\" height=\"" << height_ << "\"" << Fill(color) << "/>\n";
}

void SvgPainter::FillRect(const RectF& rect, Color color) {
  body_ << "<rect x=\"" << Num(rect.x) << "\" y=\"" << Num(rect.y) << "\" width=\"" << Num(rect.w) << "\" height=\""
        << Num(rect.h) << "\"" << Fill(color) << "/>\n";
}

void SvgPainter::FillCircle(PointF centre, float radius, Color color) {
  body_ << "<circle cx=\"" << Num(centre.x) << "\" cy=\"" << Num(centre.y) << "\" r=\"" << Num(radius) << "\""
        << Fill(color) << "/>\n";
}

// A line is painted by its stroke, so the colour goes into stroke attributes and Fill cannot be
// used.
void SvgPainter::DrawLine(PointF from, PointF to, Color color, float thickness) {
  char text[48];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  body_ << "<line x1=\"" << Num(from.x) << "\" y1=\"" << Num(from.y) << "\" x2=\"" << Num(to.x) << "\" y2=\""
        << Num(to.y) << "\" stroke=\"" << text << "\" stroke-width=\"" << Num(thickness)
        << "\" stroke-linecap=\"square\"";
  if (color.a < 255) body_ << " stroke-opacity=\"" << Num(color.a / 255.0f) << "\"";
  body_ << "/>\n";
}

void SvgPainter::FillPolygon(const std::vector<PointF>& points, Color color) {
  if (points.size() < 3) return;
  body_ << "<polygon points=\"";
  for (std::size_t i = 0; i < points.size(); ++i)
    body_ << (i ? " " : "") << Num(points[i].x) << "," << Num(points[i].y);
  body_ << "\"" << Fill(color) << "/>\n";
}

// The position is written unchanged: the alignment becomes SVG attributes, and the viewer places
// the text around that anchor with its own font measurements.
void SvgPainter::DrawText(const std::string& text, PointF position, float pixelSize, Color color, TextAlign align,
                          FontWeight weight) {
  const char* anchor = align.horizontal == HAlign::Left     ? "start"
                       : align.horizontal == HAlign::Center ? "middle"
                                                            : "end";
  const char* baseline = align.vertical == VAlign::Top      ? "hanging"
                         : align.vertical == VAlign::Middle ? "central"
                                                            : "text-after-edge";
  body_ << "<text x=\"" << Num(position.x) << "\" y=\"" << Num(position.y)
        << "\" font-family=\"DejaVu Sans\" font-size=\"" << Num(pixelSize) << "\" text-anchor=\"" << anchor
        << "\" dominant-baseline=\"" << baseline << "\"" << (weight == FontWeight::Bold ? " font-weight=\"bold\"" : "")
        << Fill(color) << ">" << Escaped(text) << "</text>\n";
}

// An estimate that needs no font: characters times an average width. "Hi" at 20 pixels measures 24
// by 23.4, or 26.4 wide in bold. A two-byte letter counts once, since its second byte is a
// continuation byte.
TextSize SvgPainter::MeasureText(const std::string& text, float pixelSize, FontWeight weight) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;  // UTF-8: count lead bytes only
  const float advance = weight == FontWeight::Bold ? kBoldAdvance : kAverageAdvance;
  return {static_cast<float>(characters) * advance * pixelSize, kLineHeight * pixelSize};
}

// Closes the group of the previous clip first, so a new clip replaces the old one instead of being
// cut by it. The counter gives each clip path its own id, because a repeated id would make the
// reference ambiguous.
void SvgPainter::SetClip(const RectF& rect) {
  ClearClip();
  ++clips_;
  body_ << "<clipPath id=\"clip" << clips_ << "\"><rect x=\"" << Num(rect.x) << "\" y=\"" << Num(rect.y)
        << "\" width=\"" << Num(rect.w) << "\" height=\"" << Num(rect.h) << "\"/></clipPath>\n"
        << "<g clip-path=\"url(#clip" << clips_ << ")\">\n";
  clipped_ = true;
}

void SvgPainter::ClearClip() {
  // Makes the call harmless when no clip is set, which SetClip relies on.
  if (!clipped_) return;
  body_ << "</g>\n";
  clipped_ = false;
}

// An open group is closed in the returned text only. The painter itself is unchanged, so drawing
// can go on inside the clip and a later call returns the longer document.
std::string SvgPainter::Document() const {
  std::ostringstream s;
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width_ << "\" height=\"" << height_
    << "\" viewBox=\"0 0 " << width_ << " " << height_ << "\">\n"
    << body_.str() << (clipped_ ? "</g>\n" : "") << "</svg>\n";
  return s.str();
}

}  // namespace app
