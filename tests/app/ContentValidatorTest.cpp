// The content check on the shipped content and on broken copies of it: each fixture in
// tests/fixtures/broken-content/<case>/ is laid over a copy of content/ and must be reported
// with its file named and a message that says what is wrong, without the check crashing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/ComponentRegistration.h"
#include "app/ContentCrossReferences.h"
#include "app/ContentValidator.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Problems = std::vector<app::ContentValidator::Problem>;

// RUMBLE_SOURCE_CONTENT_DIR is a macro the build has to define as a string. It points into the
// source tree, so tests only read this folder or copy from it.
const fs::path kShippedContent = RUMBLE_SOURCE_CONTENT_DIR;
// parent_path() drops the last path component, so the fixtures are found beside content/. This
// holds as long as the macro has no trailing slash, since the parent of "a/content/" is
// "a/content" itself.
const fs::path kFixtures = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "tests/fixtures/broken-content";

// Turns the problems into text for a failed assertion, one indented line each, so that a failure
// shows what the check did report.
std::string Describe(const Problems& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.file + ": " + p.message + "\n";
  return out.empty() ? "  (no problems)\n" : out;
}

// A scratch copy of the content folder the check is pointed at; the shipped root comes back after.
class ContentValidatorTest : public testing_support::RuntimeTest {
 protected:
  // The base SetUp comes first because it resets the runtime and makes a new scene. The process id
  // and test name keep tests that run at once apart. A parameterized test has a slash in its name,
  // as in "NamesTheFileAndTheFault/does_not_parse", so base_ can be two folders deep, which
  // create_directories handles.
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    base_ = fs::temp_directory_path() /
            ("rumble-validate-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would mix its old files into this
    // test's content.
    fs::remove_all(base_);
    // The content sits one level below base_ so that a test can put a src folder beside it, as the
    // real tree has.
    root_ = base_ / "content";
    fs::create_directories(root_);
    // The content root outlives a single test in this process, so it is saved here and put back in
    // TearDown.
    previous_ = platform::Resources::contentRoot();
  }
  // The root goes back before the scratch folder is deleted, and the cache is cleared so that no
  // later lookup is answered from files that are gone. The base class is torn down last, the
  // reverse of SetUp.
  void TearDown() override {
    platform::Resources::SetContentRoot(previous_);
    platform::Resources::ClearCache();
    fs::remove_all(base_);
    RuntimeTest::TearDown();
  }

  void CopyShipped() { fs::copy(kShippedContent, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
  // Lays the fixture over what is already in root_. Files with the same relative path are replaced
  // and the rest stay. Without overwrite_existing the copy would fail on the first file that
  // exists in both.
  void Overlay(const fs::path& fixture) {
    fs::copy(fixture, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Creates missing parent folders first, because an ofstream does not. The temporary stream is
  // closed at the end of its statement, so the text is on disk before the test goes on.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  // The whole check as --validate-content runs it: every file, then the names across files.
  Problems Validate() {
    // The cache is cleared after the root is changed, so the check reads the files the test has
    // just written and not content loaded earlier.
    platform::Resources::SetContentRoot(root_);
    platform::Resources::ClearCache();
    app::ContentValidator validator;
    return validator.Validate(root_);
  }
  // Builds the path from the same root_ that is handed to the check, because problems are compared
  // with it as exact strings.
  std::string File(const std::string& relative) const { return (root_ / relative).string(); }

  fs::path base_, root_, previous_;
};

// The file must match exactly, but the message needs only to contain the fragment. An empty
// fragment is found in any message, so it asks just whether the file was reported at all.
bool Reports(const Problems& problems, const std::string& file, const std::string& fragment) {
  for (const auto& p : problems) {
    if (p.file == file && p.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ContentValidatorTest, ShippedContentHasNoBrokenFilesOrNames) {
  platform::Resources::SetContentRoot(kShippedContent);
  app::ContentValidator validator;
  // Beside src/: the names the code passes are checked as well.
  Problems problems = validator.Validate(kShippedContent);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  // An empty problem list would also come from a check that found no files, so this makes sure
  // that it really read the content.
  EXPECT_GT(validator.filesChecked(), 50);
}

// One row of the table below: which fixture to lay over the content and what the check must then
// say.
struct BrokenCase {
  const char* fixture;  // folder under tests/fixtures/broken-content
  const char* file;     // the content file the message must name
  const char* says;     // a fragment of the message
};

// Joins the scratch folder of ContentValidatorTest with GetParam(), so each row gets a new copy of
// the content.
class BrokenContentTest : public ContentValidatorTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, NamesTheFileAndTheFault) {
  const BrokenCase& c = GetParam();
  // Stops here with the path if a fixture folder is missing or misspelt, before the copy below
  // would throw a less clear error.
  ASSERT_TRUE(fs::is_directory(kFixtures / c.fixture)) << kFixtures / c.fixture;
  // The full content goes in first, so names the fixture does not break still resolve. The overlay
  // must follow it, or the shipped file would overwrite the broken one.
  CopyShipped();
  Overlay(kFixtures / c.fixture);
  const Problems problems = Validate();
  EXPECT_TRUE(Reports(problems, File(c.file), c.says))
      << "expected " << c.file << ": ..." << c.says << "...\ngot:\n" << Describe(problems);
  // Nothing else is reported, except files that use the broken one and say so.
  for (const auto& p : problems) {
    // A file that uses the broken one may name it by its full path or the way content refers to
    // it, without extension: "Enemies/Punk" for Enemies/Punk.json. Any other report is a false
    // alarm.
    EXPECT_TRUE(p.file == File(c.file) || p.message.find(File(c.file)) != std::string::npos ||
                p.message.find(fs::path(c.file).replace_extension().generic_string()) != std::string::npos)
        << p.file << ": " << p.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"does-not-parse", "Enemies/Punk.json", "not valid JSON"},
        BrokenCase{"unknown-component", "Enemies/Bag.json", "Punchbag"},
        BrokenCase{"wrong-field-type", "Enemies/Heavy.json", "/MaxHp"},
        BrokenCase{"unknown-effect", "Effects/GlitterFighter.json", "no pool in"},
        BrokenCase{"unknown-sound", "Weapons/Squeaky.json", "for the sound \"Boing\""},
        BrokenCase{"missing-text-key", "UI/Credits.json", "for the key \"credits.title\""},
        BrokenCase{"unknown-trigger", "Enemies/Headbutter.json", "no trigger parameter \"Headbutt\""},
        BrokenCase{"unknown-screen", "Scenes/CreditsStreet.json", "no screen or popup"},
        BrokenCase{"stray-node-member", "Weapons/Spikes.json", "at /children/0: unknown member \"colour\""},
        BrokenCase{"empty-file", "Stages/Nowhere.json", "not valid JSON"},
        BrokenCase{"not-an-object", "Weapons/List.json", "object"},
        BrokenCase{"unknown-asset-type", "Audio/Old.json", "Gramophone"}),
    [](const ::testing::TestParamInfo<BrokenCase>& test) {
      // GoogleTest allows only letters, digits and underscores in these names, so "does-not-parse"
      // becomes "does_not_parse".
      std::string name = test.param.fixture;
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

// A key in one language file only: the other file is the one named.
TEST_F(ContentValidatorTest, TextKeyMissingInOneLanguageNamesThatFile) {
  // "greeting" is in both languages and "farewell" only in English, so just the first component of
  // the sign is at fault.
  Write("Languaje/Labels/English.txt", "# labels\ngreeting=Hello\nfarewell=Bye\n");
  Write("Languaje/Labels/Spanish.txt", "# labels\ngreeting=Hola\n");
  Write("UI/Sign.json", R"({"name": "Sign", "components": [{"type": "LocalizedText", "key": "farewell"},
                                                            {"type": "LocalizedText", "key": "greeting"}]})");
  Problems problems;
  // Calls the cross-reference check directly on three small files, so the rest of the content is
  // not needed and the count below can be exact.
  app::ContentCrossReferences::Check(root_, problems);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_EQ(problems[0].file, File("UI/Sign.json"));
  EXPECT_NE(problems[0].message.find("Spanish.txt"), std::string::npos) << problems[0].message;
  EXPECT_NE(problems[0].message.find("/components/0/key"), std::string::npos) << problems[0].message;
}

// With the code beside the content, a literal name the code spawns is checked like content's.
TEST_F(ContentValidatorTest, NamesPassedByTheCodeAreChecked) {
  // Gives the code below one pool it may spawn from, "coin". The canvas after it declares the menu
  // "HUD" and the popup "Ask".
  Write("Manager/ExplosionManager.json",
        R"({"name": "ExplosionManager", "children": [{"name": "P", "components": [{"type": "Pool", "poolName": "coin"}]}]})");
  Write("UI/SeparatedCanvas.json",
        R"({"name": "C", "components": [{"type": "UIManager", "UIMenus": [{"UI_Name": "HUD"}], "UIPopus": [{"UI_Name": "Ask"}]}]})");
  fs::create_directories(base_ / "src/flow");
  std::ofstream(base_ / "src/flow/Code.cpp") << "void A() {\n  gateway.SpawnExplosion(\"coin\", at);\n"
                                                "  gateway.SpawnExplosion(\"confetti\", at);\n"
                                                "  ui->ShowMenu(\"HUD\");\n  ui->GetMenu(\"Ask\");\n"
                                                "  ui->ShowMenu(\"Credits\");\n  Log(\"x\" + name);\n}\n";
  Problems problems;
  app::ContentCrossReferences::Check(root_, problems);
  ASSERT_EQ(problems.size(), 2u) << Describe(problems);
  const std::string code = (base_ / "src/flow/Code.cpp").string();
  EXPECT_TRUE(Reports(problems, code, "at line 3: no pool in")) << Describe(problems);
  EXPECT_TRUE(Reports(problems, code, "at line 6: no screen or popup")) << Describe(problems);
}

// Garbage where content should be: the check finishes and names every file.
TEST_F(ContentValidatorTest, GarbageFilesAreReportedNotFatal) {
  CopyShipped();
  // The texts go wrong at different depths. The second, for instance, is valid JSON with a number
  // as its name and an object where the component list belongs.
  const std::string garbage[] = {"\xff\xfe\x00{", "{\"name\": 5, \"components\": {}}",
                                 "{\"components\": [{\"type\": \"Animator\", \"controller\": 7}]}",
                                 "{\"name\": \"Odd\", \"objects\": \"none\"}", "{\"name\": \"Deep\", \"children\": [[[[[[[[]]]]]]]]}"};
  // After the loop i holds the number of files written, and the loop below uses it to look for
  // each of them.
  int i = 0;
  for (const auto& text : garbage) Write("Garbage/File" + std::to_string(i++) + ".json", text);
  Write("Scenes/Broken.json", "{\"gravity\": \"down\", \"objects\": [{\"prefab\": \"Nowhere/Missing\"}]}");
  const Problems problems = Validate();
  for (int k = 0; k < i; ++k) {
    const std::string file = File("Garbage/File" + std::to_string(k) + ".json");
    bool named = false;
    // A problem counts only if it has a message, since an empty one would tell the reader nothing.
    for (const auto& p : problems) named |= p.file == file && !p.message.empty();
    EXPECT_TRUE(named) << file << "\n" << Describe(problems);
  }
  EXPECT_TRUE(Reports(problems, File("Scenes/Broken.json"), "")) << Describe(problems);
}

}  // namespace
