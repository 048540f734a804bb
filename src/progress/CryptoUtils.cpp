/*
 * Encodes bytes as Base64 and decodes them strictly. Decoding checks the length, then each group
 * of four characters, and finally passes the bytes through a UTF-8 repair step. Valid UTF-8
 * therefore survives a round trip unchanged, while other bytes come back with replacement
 * characters. Empty input gives empty output both ways.
 */
#include "progress/CryptoUtils.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace game {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (int& entry : table) entry = kNotInAlphabet;
  // The cast to unsigned char, here and at lookup, keeps bytes from 0x80 up from becoming negative
  // indexes where char is signed.
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}
constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

[[noreturn]] void Reject(const std::string& why, std::size_t position) {
  throw std::invalid_argument("not valid Base64: " + why + " at position " + std::to_string(position));
}

// Replaces each maximal ill-formed subsequence with U+FFFD, the way the Unicode
// standard recommends, so a damaged record reads the same everywhere.
std::string ToValidUtf8(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text += static_cast<char>(lead);
      ++i;
      continue;
    }
    int trailing = 0;
    // Allowed range for the next byte. Some lead bytes narrow it for the second byte only, so the
    // loop below widens it again after the first match.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      trailing = 1;
    } else if (lead == 0xE0) {
      trailing = 2, low = 0xA0;  // no overlong forms
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      trailing = 2;
    } else if (lead == 0xED) {
      trailing = 2, high = 0x9F;  // no surrogates
    } else if (lead == 0xF0) {
      trailing = 3, low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      trailing = 3;
    } else if (lead == 0xF4) {
      trailing = 3, high = 0x8F;  // nothing above U+10FFFF
    } else {
      text += kReplacementCharacter;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int seen = 0;
    for (; seen < trailing && j < n; ++seen, ++j) {
      const auto next = static_cast<unsigned char>(bytes[j]);
      // The offending byte is not consumed; it is examined again as a possible lead. E2 82 41 thus
      // gives one U+FFFD followed by "A", not a lost letter.
      if (next < low || next > high) break;
      low = 0x80;
      high = 0xBF;
    }
    if (seen == trailing) {
      text.append(bytes, i, j - i);
    } else {
      text += kReplacementCharacter;
    }
    i = j;
  }
  return text;
}

}  // namespace

std::string CryptoUtils::EncryptBase64(std::string_view input) {
  std::string out;
  out.reserve((input.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= input.size(); i += 3) {
    const std::uint32_t v = (static_cast<unsigned char>(input[i]) << 16) |
                            (static_cast<unsigned char>(input[i + 1]) << 8) | static_cast<unsigned char>(input[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = input.size() - i;
  // One or two bytes are left over, and the missing low bits stay zero. "M" (0x4D) becomes
  // 0x4D0000, whose top two six-bit digits are 19 and 16, giving "TQ==".
  if (rest > 0) {
    std::uint32_t v = static_cast<unsigned char>(input[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(input[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string CryptoUtils::DecryptBase64(std::string_view input) {
  if (input.size() % 4 != 0) Reject("length " + std::to_string(input.size()) + " is not a multiple of 4", input.size());
  std::string bytes;
  bytes.reserve(input.size() / 4 * 3);
  for (std::size_t quad = 0; quad < input.size(); quad += 4) {
    const bool last = quad + 4 == input.size();
    int padding = 0;
    // Padding counts only at the end of the last group; an "=" elsewhere is not in the table and
    // is rejected as misplaced.
    if (last && input[quad + 3] == '=') padding = input[quad + 2] == '=' ? 2 : 1;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t position = quad + k;
      if (k >= 4 - static_cast<std::size_t>(padding)) {
        // A padded place still shifts, so the real digits end up at the same bit positions as in a
        // full group.
        v <<= 6;
        continue;
      }
      const int digit = kDecodeTable[static_cast<unsigned char>(input[position])];
      if (digit == kNotInAlphabet) {
        Reject(input[position] == '=' ? "misplaced padding" : "character outside the alphabet", position);
      }
      v = (v << 6) | static_cast<std::uint32_t>(digit);
    }
    // Bits below the last whole byte must be zero, or two texts would decode alike.
    if ((padding == 2 && (v & 0xFFFF) != 0) || (padding == 1 && (v & 0xFF) != 0)) {
      // "TQ==" gives 0x4D0000 and passes, but "TR==" gives 0x4D1000, whose low 16 bits are not
      // zero, so it is refused.
      Reject("non-zero bits in the padded group", quad);
    }
    bytes += static_cast<char>((v >> 16) & 0xFF);
    if (padding < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
    if (padding < 1) bytes += static_cast<char>(v & 0xFF);
  }
  return ToValidUtf8(bytes);
}

}  // namespace game
