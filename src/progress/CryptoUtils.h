#pragma once
#include <string>
#include <string_view>

namespace game {

// Base64 wrapping for stored records (RFC 4648 alphabet, "=" padding, no line
// breaks). An encoding, not a cipher: it keeps the saves from being edited by eye.
class CryptoUtils {
 public:
  // Base64 of the UTF-8 bytes of |input|.
  static std::string EncryptBase64(std::string_view input);
  // The bytes of the Base64 text |input| read as UTF-8; invalid sequences become
  // U+FFFD. Throws std::invalid_argument when |input| is not canonical Base64.
  static std::string DecryptBase64(std::string_view input);
};

}  // namespace game
