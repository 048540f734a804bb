#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A phone held sideways is about 390 CSS px high; the 720-px picture is scaled to it, and text
// under 12 CSS px there is hard to read. 23 reference px is 12.5 CSS px.
constexpr float kPhoneHeightCssPx = 390.0f;
constexpr float kPictureHeight = 720.0f;
constexpr float kSmallestReadableCssPx = 12.0f;

// Texts without a fontSize take the class's 24.
void CollectTooSmall(const nlohmann::json& node, const std::string& where, std::vector<std::string>& out, int& texts) {
  if (node.is_array()) {
    for (const auto& child : node) CollectTooSmall(child, where, out, texts);
    return;
  }
  if (!node.is_object()) return;
  const std::string name =
      node.contains("name") && node["name"].is_string() ? where + "/" + node["name"].get<std::string>() : where;
  if (node.value("type", "") == "Text") ++texts;
  if (node.value("type", "") == "Text" && node.contains("fontSize") && node["fontSize"].is_number()) {
    const float css = node["fontSize"].get<float>() * kPhoneHeightCssPx / kPictureHeight;
    if (css < kSmallestReadableCssPx) out.push_back(name + ": " + std::to_string(node["fontSize"].get<float>()));
  }
  for (const auto& [key, value] : node.items()) CollectTooSmall(value, name, out, texts);
}

TEST(PhoneTextSizeTest, EveryTextOfTheScreensIsAtLeast12CssPixelsOnAPhone) {
  std::vector<std::string> tooSmall;
  int texts = 0;
  for (const char* folder : {"UI", "Shop", "Input"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RUMBLE_SOURCE_CONTENT_DIR) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const auto json = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << entry.path();
      CollectTooSmall(json, entry.path().filename().string(), tooSmall, texts);
    }
  }
  EXPECT_GT(texts, 50) << "the screens were found";
  EXPECT_TRUE(tooSmall.empty()) << "too small on a phone: " << testing::PrintToString(tooSmall);
}

}  // namespace
