// Base64 of stored records: any bytes encode, and valid UTF-8 comes back unchanged; any text
// either decodes or is refused with std::invalid_argument, and what decodes re-encodes to text
// that decodes to the same thing.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "progress/CryptoUtils.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::QuietLog();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::string encoded = game::CryptoUtils::EncryptBase64(bytes);
  if (encoded.size() != (size + 2) / 3 * 4) fuzz_support::Fail("encoded length", encoded);
  std::string decoded;
  try {
    decoded = game::CryptoUtils::DecryptBase64(encoded);
  } catch (const std::exception& e) {
    fuzz_support::Fail("own encoding refused", e.what());
  }
  if (IsUtf8(bytes) && decoded != bytes) fuzz_support::Fail("UTF-8 round trip", bytes);
  if (!IsUtf8(decoded)) fuzz_support::Fail("decoded text is not UTF-8", decoded);

  std::string text;
  try {
    text = game::CryptoUtils::DecryptBase64(bytes);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!IsUtf8(text)) fuzz_support::Fail("decoded text is not UTF-8", text);
  if (game::CryptoUtils::DecryptBase64(game::CryptoUtils::EncryptBase64(text)) != text) {
    fuzz_support::Fail("re-encoding changed the text", text);
  }
  return 0;
}
