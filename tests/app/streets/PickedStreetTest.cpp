/*
 * Gives loose files to PickedStreet::From and checks the street it builds from them. The
 * references inside the files supply both the street's name and the folder each file belongs in,
 * as the picker hands over bare names. A pick is taken whole or not at all: one bad file leaves a
 * problem to report and no files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/streets/PickedStreet.h"
#include "platform/resources/ContentParser.h"

namespace app {
namespace {

using File = PickedStreet::File;

// Keeps the stated size equal to the text; the oversized case below sets the two apart on purpose.
File Named(const std::string& name, const std::string& text) { return {name, text.size(), text}; }

// The example street's references, as loose files: what the browser's picker hands over.
std::vector<File> Backyard() {
  // The files form a chain: Stage names StageData, that names Waves, and Waves names
  // Enemies/Bouncer. In "streets/Backyard/Enemies/Bouncer" the second part is the street and the
  // rest is the file's place. No file names Stage.json, yet it belongs.
  return {Named("Stage.json", R"({"components":[{"type":"Stage","stageData":"streets/Backyard/StageData"}]})"),
          Named("StageData.json", R"({"type":"StageData","waveData":"streets/Backyard/Waves"})"),
          Named("Waves.json", R"({"waves":[{"bossPrefab":"streets/Backyard/Enemies/Bouncer"}]})"),
          Named("Bouncer.json", R"({"name":"Bouncer"})")};
}

TEST(PickedStreetTest, TheStreetIsNamedByItsFilesAndEachFileGoesWhereTheyNameIt) {
  const PickedStreet street = PickedStreet::From(Backyard());
  ASSERT_TRUE(street.taken()) << street.problems[0].file << ": " << street.problems[0].message;
  EXPECT_EQ(street.name, "Backyard");
  std::vector<std::string> paths;
  // The paths come out in byte order, so StageData.json follows Stage.json because '.' sorts
  // before 'D'.
  for (const auto& [path, text] : street.files) paths.push_back(path);
  EXPECT_EQ(paths, (std::vector<std::string>{"Enemies/Bouncer.json", "Stage.json", "StageData.json", "Waves.json"}));
  EXPECT_EQ(street.files.at("Enemies/Bouncer.json"), R"({"name":"Bouncer"})");
}

TEST(PickedStreetTest, AFileThatCannotBePlacedRefusesThePickByItsName) {
  struct Case {
    const char* what;
    File extra;  // added to the example's files
    const char* file;
    const char* says;
  };
  // Its text is empty, so the refusal has to come from the stated size alone, one byte over the
  // limit.
  File huge{"Huge.json", platform::ContentParser::kMaxFileBytes + 1, ""};
  // Some rows break two rules, and the expected text settles which is told first: Bouncer2.json is
  // named by no file either, but its bad JSON is what gets reported. The last row expects an empty
  // file name, as the clash lies between files and not in one of them.
  const Case cases[] = {
      {"a file no file names", Named("Ninja.json", "{}"), "Ninja.json", "not one of the street's files"},
      {"a name with dots", Named("..Bouncer.json", "{}"), "..Bouncer.json", "letters, digits"},
      {"a name with a slash", Named("Enemies/Bouncer.json", "{}"), "Enemies/Bouncer.json", "letters, digits"},
      {"not JSON", Named("Notes.txt", "hello"), "Notes.txt", "JSON (.json)"},
      {"over the content limit", huge, "Huge.json", "bytes allowed"},
      {"picked twice", Named("Waves.json", "{}"), "Waves.json", "picked twice"},
      {"bad JSON", Named("Bouncer2.json", R"({"name": )"), "Bouncer2.json", "at /"},
      {"another street", Named("Other.json", R"({"x":"streets/Frontyard/Waves"})"), "", "more than one street"},
  };
  for (const Case& c : cases) {
    auto files = Backyard();
    files.push_back(c.extra);
    const PickedStreet street = PickedStreet::From(files);
    ASSERT_FALSE(street.taken()) << c.what;
    EXPECT_EQ(street.problems[0].file, c.file) << c.what;
    EXPECT_NE(street.problems[0].message.find(c.says), std::string::npos)
        << c.what << ": " << street.problems[0].message;
    EXPECT_TRUE(street.files.empty()) << c.what << ": nothing is taken";
  }
}

TEST(PickedStreetTest, FilesThatNameNoStreetOrABadOneAreRefused) {
  const PickedStreet none = PickedStreet::From({Named("Stage.json", R"({"components":[]})")});
  ASSERT_FALSE(none.taken());
  EXPECT_NE(none.problems[0].message.find("none of the files names its street"), std::string::npos);

  // The ".." stands where the street's name belongs, so it must not be taken as a name.
  const PickedStreet dotted = PickedStreet::From({Named("Stage.json", R"({"stageData":"streets/../StageData"})")});
  ASSERT_FALSE(dotted.taken());
  EXPECT_NE(dotted.problems[0].message.find("\"..\""), std::string::npos) << dotted.problems[0].message;

  // Two references end in Bob, so a bare Bob.json could go to either folder. The pick is refused
  // with both places listed.
  const PickedStreet twice = PickedStreet::From(
      {Named("Stage.json", R"({"a":"streets/S/Enemies/Bob","b":"streets/S/Looks/Bob"})"), Named("Bob.json", "{}")});
  ASSERT_FALSE(twice.taken());
  EXPECT_EQ(twice.problems[0].file, "Bob.json");
  EXPECT_NE(twice.problems[0].message.find("Enemies/Bob, Looks/Bob"), std::string::npos) << twice.problems[0].message;

  // An empty pick has no file to blame, yet it must not count as taken.
  EXPECT_FALSE(PickedStreet::From({}).taken());
}

}  // namespace
}  // namespace app
