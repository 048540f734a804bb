#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/SharedText.h"
#include "platform/resources/FieldReader.h"

namespace {

using platform::SharedText;

// Equal texts, however they were made, are one copy; they read and compare as the text.
TEST(SharedTextTest, EqualTextsAreOneCopyAndReadAsTheText) {
  const std::string made = std::string("du") + "st";
  const SharedText a = "dust", b = made, c = "blood";
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_NE(&a.str(), &c.str());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a == "dust");
  EXPECT_TRUE(a == made);
  const std::string& read = a;
  EXPECT_EQ(read, "dust");
  EXPECT_TRUE(SharedText().empty());
  EXPECT_EQ(&SharedText().str(), &SharedText("").str());
}

// Read from content like a string: absent keeps what was there, a wrong type is an error.
TEST(SharedTextTest, ReadFromContentLikeAString) {
  const nlohmann::json node = {{"hitSFX", "PunchHit"}, {"bad", 3}};
  platform::FieldReader fields(node, "Enemies/Punk.json", "/components/6", nullptr);
  SharedText sound = "none", absent = "kept";
  fields.Read("hitSFX", sound);
  fields.Read("missing", absent);
  EXPECT_EQ(sound, "PunchHit");
  EXPECT_EQ(absent, "kept");
  EXPECT_THROW(fields.Read("bad", sound), platform::ContentError);
  EXPECT_EQ(sound, "PunchHit");
}

}  // namespace
