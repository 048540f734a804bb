#pragma once
#include <string>

namespace platform {

class FieldReader;

// Linear RGBA in [0, 1]. Content writes a colour as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; false on anything else.
  static bool FromHex(const std::string& text, Color& out);
  // Reads an authored colour field; a malformed one is a content error naming the field.
  static void Read(FieldReader& fields, const std::string& key, Color& out);
};

}  // namespace platform
