// The one parser every content file goes through, and the field reads on top of it: each
// failure is one ContentError naming the file and the place, never another exception.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources/ContentError.h"
#include "platform/resources/ContentParser.h"
#include "platform/resources/FieldReader.h"

namespace {

using platform::ContentError;
using platform::ContentParser;
using platform::FieldReader;
using platform::Range;

// Hands back the ContentError's text, or the marker "(parsed)" when nothing is thrown, so a case
// that parses by mistake shows up in the failed comparison. No other exception type is caught: it
// would escape and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    ContentParser::Parse(text, "f.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(parsed)";
}

TEST(ContentParserTest, EveryFailureNamesTheFileAndThePointer) {
  // The text in says is searched for as a substring, so a case can stop before the JSON library's
  // own wording. Array positions in the pointer count from zero: 1e309 is the third element of b,
  // hence /a/b/2, and "[1, 2,)" fails where a third element should start, hence /a/2. In a key,
  // "/" is written ~1 and "~" is written ~0, so "a/b" then "~c" becomes /a~1b/~0c. The depth and
  // length cases go exactly one past their limits: 257 levels, and 1048576 + 1 bytes.
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {R"({"a": {"b": [1, 2, 1e309]}})", "f.json: at /a/b/2: number overflow parsing '1e309'"},
      {R"({"a/b": {"~c": -1e400}})", "f.json: at /a~1b/~0c: number overflow"},
      {R"({"a": [1, 2,)", "f.json: at /a/2: not valid JSON: parse error at line 1"},
      {"", "f.json: at /: not valid JSON"},
      {"{\"name\": \"caf\xc3(\"}", "f.json: at /name: not valid JSON"},
      {std::string(257, '[') + std::string(257, ']'), "nested more than 256 levels deep"},
      {"{\"k\": \"" + std::string((1u << 20) + 1, 'x') + "\"}",
       "f.json: at /k: a text of 1048577 bytes (at most 1048576 allowed)"},
      {"{\"" + std::string((1u << 20) + 1, 'x') + "\": 1}", "a text of 1048577 bytes"},
  };
  for (const auto& c : cases) {
    // The printed text is cut to 60 characters because two of the cases are over a megabyte long.
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text.substr(0, 60) << "\n gave: " << error;
  }
}

TEST(ContentParserTest, DocumentsAtTheLimitsParseWhole) {
  // 256 levels is the deepest nesting accepted; the table above shows 257 refused. Together they
  // pin the limit from both sides.
  const auto deep = ContentParser::Parse(std::string(256, '[') + std::string(256, ']'), "f.json");
  EXPECT_TRUE(deep.is_array());
  const auto json = ContentParser::Parse(R"({"a": [1, {"b": "café"}], "a": 2, "c": 1.5e308})", "f.json");
  EXPECT_EQ(json["a"], 2);  // the last of a repeated key wins, as before
  // 1.5e308 lies just below the largest double, about 1.8e308, so it must come through exactly and
  // not be caught by the overflow check.
  EXPECT_DOUBLE_EQ(json["c"].get<double>(), 1.5e308);
}

TEST(ContentParserTest, TextsMustBeUtf8AndTheLineIsNamed) {
  const struct {
    std::string text;
    const char* says;  // empty: valid
  } cases[] = {
      {"a=b\nc=ñandú €\nd=😀\n", ""},
      {"a=b\nc=\xc3\n", "at line 2: not valid UTF-8 (byte 6)"},   // cut short
      {"a=\xc0\xaf\n", "at line 1: not valid UTF-8"},             // overlong
      {"a=b\n\nc=\xed\xa0\x80\n", "at line 3: not valid UTF-8"},  // a surrogate
      {"a=\xf4\x90\x80\x80\n", "at line 1: not valid UTF-8"},     // beyond U+10FFFF
      {"a=\xff\n", "at line 1: not valid UTF-8"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      ContentParser::CheckUtf8(c.text, "Labels.txt");
    } catch (const ContentError& e) {
      error = e.what();
    }
    // Valid text must leave the error empty, so it needs its own branch: the search for
    // "Labels.txt: " would fail on an empty string.
    if (*c.says) {
      EXPECT_NE(error.find(std::string("Labels.txt: ") + c.says), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

TEST(ContentParserTest, FilesOverTheSizeLimitAreRefusedUnread) {
  const auto file = std::filesystem::temp_directory_path() / ("rumble-big-" + std::to_string(::getpid()) + ".json");
  { std::ofstream(file) << "[]"; }
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(file, ContentParser::kMaxFileBytes + 1);  // sparse: nothing is written
  std::string error;
  try {
    ContentParser::ParseFile(file, file.parent_path());
  } catch (const ContentError& e) {
    error = e.what();
  }
  std::filesystem::remove(file);
  EXPECT_NE(error.find("larger than the 16777216 bytes allowed"), std::string::npos) << error;
}

// Numbers are converted once, with their limits checked, so no field holds an inf or a wrapped int.
TEST(FieldReaderTest, NumbersOutOfTheirTypeOrRangeFailWithTheLimits) {
  // Each number is valid JSON and fits what the parser accepts, so a failure comes from the field
  // read: 3000000000 exceeds an int's 2147483647, and 1e39 fits a double but not a float, which
  // ends near 3.4e38.
  const auto json = ContentParser::Parse(
      R"({"big": 3000000000, "huge": 1e39, "neg": -1, "zero": 0, "ten": 10, "list": [1, 9999999999]})", "f.json");
  // Runs one read on a fresh reader over the same document, so a failed read cannot affect the
  // next. The result is the error text, or "(read)" on success.
  const auto failure = [&](const std::function<void(FieldReader&)>& read) {
    FieldReader reader(json, "f.json", "", nullptr);
    try {
      read(reader);
    } catch (const ContentError& e) {
      return std::string(e.what());
    }
    return std::string("(read)");
  };
  int i = 0;
  float f = 0.0f;
  std::vector<int> list;
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("big", i); }),
            "f.json: at /big: a whole number from -2147483648 to 2147483647");
  // The second element is the one too large, but the error names the list's field and not /list/1.
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("list", list); }),
            "f.json: at /list: a whole number from -2147483648 to 2147483647");
  EXPECT_NE(failure([&](FieldReader& r) { r.Read("huge", f); }).find("at /huge: a number too large"),
            std::string::npos);
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("neg", f, Range::NotNegative()); }),
            "f.json: at /neg: must not be negative (it is -1)");
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("zero", i, Range::Positive()); }),
            "f.json: at /zero: must be positive (it is 0)");
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("ten", i, Range::Between(0, 9)); }),
            "f.json: at /ten: must be from 0 to 9 (it is 10)");
  // The upper bound of AboveUpTo is included, so 10 passes here, while Between(0, 9) refused the
  // same field just above.
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("ten", f, Range::AboveUpTo(0, 10)); }), "(read)");
  EXPECT_FLOAT_EQ(f, 10.0f);
  // An absent field keeps its default, and the default is held to the same range.
  float kept = 2.5f;
  EXPECT_EQ(failure([&](FieldReader& r) { r.Read("absent", kept, Range::Positive()); }), "(read)");
  EXPECT_FLOAT_EQ(kept, 2.5f);
}

}  // namespace
