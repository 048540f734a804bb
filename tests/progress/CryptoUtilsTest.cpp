#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "progress/CryptoUtils.h"

namespace game {
namespace {

struct Vector {
  std::string text;
  std::string base64;
};

TEST(CryptoUtilsTest, MatchesTheRfc4648VectorsBothWays) {
  const Vector vectors[] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"},
                            // bytes that use "+" and "/"
                            {"\xEF\xBF\xBE\xEF\xBB\xBF", "77++77u/"}};
  for (const auto& [text, base64] : vectors) {
    EXPECT_EQ(CryptoUtils::EncryptBase64(text), base64) << text;
    EXPECT_EQ(CryptoUtils::DecryptBase64(base64), text) << base64;
  }
  // no line breaks, however long
  const std::string longText(300, 'x');
  const std::string encoded = CryptoUtils::EncryptBase64(longText);
  EXPECT_EQ(encoded.size(), 400u);
  EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(CryptoUtils::DecryptBase64(encoded), longText);
}

TEST(CryptoUtilsTest, KeepsMultiByteText) {
  const std::string text =
      "Golpe f\xC3\xA1"
      "cil \xE2\x82\xAC \xF0\x9F\xA5\x8A";  // "Golpe fácil € 🥊"
  EXPECT_EQ(CryptoUtils::DecryptBase64(CryptoUtils::EncryptBase64(text)), text);
}

TEST(CryptoUtilsTest, RejectsTextThatIsNotCanonicalBase64) {
  const char* invalid[] = {
      "Zg=",       // length not a multiple of 4
      "Zg",        // padding left out
      "Z===",      // three pad characters
      "====",      // nothing but padding
      "Zg==Zg==",  // padding before the end
      "Zm9v\n",    // line break
      "Zm 9",      // blank
      "-_-_",      // URL-safe alphabet
      "Zh==",      // non-zero bits after the last byte
      "Zm9=",      // the same with one pad character
      "{\"music\":1,\"sound\":1}",
  };
  for (const char* text : invalid) {
    EXPECT_THROW(CryptoUtils::DecryptBase64(text), std::invalid_argument) << text;
  }
}

TEST(CryptoUtilsTest, ReadsInvalidUtf8WithReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"\xFF", r},
      {"a\xC3", "a" + r},                      // cut short at the end
      {"\xE2\x82x", r + "x"},                  // cut short before ASCII: one replacement
      {"\xC0\xAF", r + r},                     // overlong "/"
      {"\xED\xA0\x80", r + r + r},             // UTF-16 surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},     // above U+10FFFF
      {"\x80\x80", r + r},                     // stray continuation bytes
      {"ok \xE2\x82\xAC", "ok \xE2\x82\xAC"},  // valid text is left alone
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(CryptoUtils::DecryptBase64(CryptoUtils::EncryptBase64(bytes)), text);
  }
}

}  // namespace
}  // namespace game
