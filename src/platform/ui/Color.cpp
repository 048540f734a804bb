/*
 * Turns authored colours, hex text or number arrays, into float components, and reports malformed
 * ones against their field.
 */
#include "platform/ui/Color.h"

#include <cctype>

#include "platform/resources/FieldReader.h"

namespace platform {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The unsigned cast matters, as tolower is undefined for negative char values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const std::string& text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  const std::string digits = text.substr(1);
  for (char c : digits) {
    if (HexDigit(c) < 0) return false;
  }
  // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
  auto pair = [&](size_t i) { return static_cast<float>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])) / 255.0f; };
  // Times 17 doubles the digit: F is 15 * 17 = 255, the same as FF.
  auto single = [&](size_t i) { return static_cast<float>(HexDigit(digits[i]) * 17) / 255.0f; };
  if (digits.size() == 3) {
    out = {single(0), single(1), single(2), 1};
    return true;
  }
  // Must come before any pair() call, which indexes digits unchecked. On failure the output colour
  // is left as it was.
  if (digits.size() != 6 && digits.size() != 8) return false;
  out = {pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 1.0f};
  return true;
}

void Color::Read(FieldReader& fields, const std::string& key, Color& out) {
  // A missing field keeps the caller's default.
  if (!fields.Has(key)) return;
  const auto& v = fields.node().at(key);
  if (v.is_string()) {
    std::string text;
    fields.Read(key, text);
    if (!FromHex(text, out)) fields.Fail(key, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  std::vector<float> parts;
  if (!v.is_array()) fields.Fail(key, "expected a colour: \"#RRGGBB\" or [r, g, b, a]");
  fields.Read(key, parts);
  if (parts.size() != 3 && parts.size() != 4) fields.Fail(key, "a colour has 3 or 4 components");
  for (float p : parts) {
    if (p < 0.0f || p > 1.0f) fields.Fail(key, "colour components are between 0 and 1");
  }
  out = {parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f};
}

}  // namespace platform
