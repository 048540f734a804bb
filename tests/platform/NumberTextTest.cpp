/*
 * Tests a float parser that accepts a text only when all of it is a plain decimal number. The
 * table covers signs, spaces, trailing characters and a value too large for a float, such as
 * 1e999.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/NumberText.h"

namespace {

struct Case {
  std::string text;
  bool accepted;
  float value;
};

class ParseFloatTest : public testing::TestWithParam<Case> {};

TEST_P(ParseFloatTest, AcceptsOnlyAWholeDecimalNumber) {
  // No accepted text in the table gives -7, so finding it afterwards shows that the parser wrote
  // nothing.
  float out = -7.0f;
  EXPECT_EQ(platform::ParseFloat(GetParam().text, out), GetParam().accepted) << GetParam().text;
  EXPECT_FLOAT_EQ(out, GetParam().value) << "a refused text leaves the output alone";
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFloatTest,
                         testing::Values(Case{"0.5", true, 0.5f}, Case{"-3", true, -3.0f}, Case{"1e3", true, 1000.0f},
                                         Case{".25", true, 0.25f}, Case{"", false, -7.0f}, Case{"+1", false, -7.0f},
                                         Case{" 1", false, -7.0f}, Case{"1 ", false, -7.0f}, Case{"1x", false, -7.0f},
                                         Case{"1.5.2", false, -7.0f}, Case{"abc", false, -7.0f},
                                         Case{"1e999", false, -7.0f}));

}  // namespace
