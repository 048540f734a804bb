// The content check on the shipped content and on broken copies of it: each fixture in
// tests/fixtures/broken-content/<case>/ is laid over a copy of content/ and must be reported
// with its file named and a message that says what is wrong, without the check crashing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "app/validate/ContentCrossReferences.h"
#include "app/validate/ContentValidator.h"
#include "platform/resources/NamesUsed.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Problems = std::vector<app::ContentValidator::Problem>;

const fs::path kShippedContent = RUMBLE_SOURCE_CONTENT_DIR;
const fs::path kFixtures = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "tests/fixtures/broken-content";

// Printed with a failed expectation, so an empty list gets a line of its own; otherwise a test
// that missed its problem would end with nothing after "got:".
std::string Describe(const Problems& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.file + ": " + p.message + "\n";
  return out.empty() ? "  (no problems)\n" : out;
}

// A scratch copy of the content folder the check is pointed at; the shipped root comes back after.
class ContentValidatorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    // The process id and the test's name keep test processes running side by side out of one
    // another's folders. A parameterised test's name contains a slash, so base_ is then one level
    // deeper, which create_directories copes with. A folder left under the same name is deleted
    // first, so the test begins with an empty root_.
    base_ = fs::temp_directory_path() / ("rumble-validate-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    root_ = base_ / "content";
    fs::create_directories(root_);
    previous_ = platform::Resources::contentRoot();
  }
  void TearDown() override {
    // The root goes back and the cache is emptied before the files go, so a later test in this
    // process doesn't get an asset loaded from the deleted copy.
    platform::Resources::SetContentRoot(previous_);
    platform::Resources::ClearCache();
    fs::remove_all(base_);
    RuntimeTest::TearDown();
  }

  // Must come before Overlay or Write in a test: overwrite_existing would put the shipped version
  // back over a file that had been changed.
  void CopyShipped() {
    fs::copy(kShippedContent, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Files at the same relative path replace the shipped ones, new ones are added and the rest
  // stay, so a fixture folder need hold just the files that differ.
  void Overlay(const fs::path& fixture) {
    fs::copy(fixture, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Creates missing parent folders, since an ofstream does not, and replaces the whole file. The
  // stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // check reads it.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  // The whole check as --validate-content runs it: every file, then the names across files.
  Problems Validate() {
    // Resources has its own content root besides the argument given to the validator, so both must
    // name the scratch copy. Clearing the cache makes a test that rewrites files and checks again
    // see the new text, not an asset kept from the last round.
    platform::Resources::SetContentRoot(root_);
    platform::Resources::ClearCache();
    app::ContentValidator validator;
    return validator.Validate(root_);
  }
  std::string File(const std::string& relative) const { return (root_ / relative).string(); }

  fs::path base_, root_, previous_;
};

// The file must match exactly, while the fragment may stand anywhere in the message. An empty
// fragment is found in any message, which GarbageFilesAreReportedNotFatal uses to ask just whether
// a file was reported.
bool Reports(const Problems& problems, const std::string& file, const std::string& fragment) {
  for (const auto& p : problems) {
    if (p.file == file && p.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ContentValidatorTest, ShippedContentHasNoBrokenFilesOrNames) {
  platform::Resources::SetContentRoot(kShippedContent);
  app::ContentValidator validator;
  Problems problems = validator.Validate(kShippedContent);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  // A check that found no files would also give an empty problem list; the count rules that out.
  EXPECT_GT(validator.filesChecked(), 50);
}

struct BrokenCase {
  const char* fixture;  // folder under tests/fixtures/broken-content
  const char* file;     // the content file the message must name
  const char* says;     // a fragment of the message
};

class BrokenContentTest : public ContentValidatorTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, NamesTheFileAndTheFault) {
  const BrokenCase& c = GetParam();
  // Stops with the folder's path if a row names a fixture that does not exist; fs::copy would
  // otherwise throw from Overlay.
  ASSERT_TRUE(fs::is_directory(kFixtures / c.fixture)) << kFixtures / c.fixture;
  CopyShipped();
  Overlay(kFixtures / c.fixture);
  const Problems problems = Validate();
  EXPECT_TRUE(Reports(problems, File(c.file), c.says)) << "expected " << c.file << ": ..." << c.says << "...\ngot:\n"
                                                       << Describe(problems);
  // Nothing else is reported, except files that use the broken one and say so.
  for (const auto& p : problems) {
    // One fault can surface twice, as when a scene that uses Enemies/Punk complains because
    // Punk.json does not parse. Such a follow-up passes if its message holds the file's full path
    // or its path without the extension, here "Enemies/Punk". A problem that mentions neither
    // fails the test, so a fixture should hold a single fault.
    EXPECT_TRUE(p.file == File(c.file) || p.message.find(File(c.file)) != std::string::npos ||
                p.message.find(fs::path(c.file).replace_extension().generic_string()) != std::string::npos)
        << p.file << ": " << p.message;
  }
}

// Fixture folders are not discovered: this suite runs a folder once it has a row here. The file is
// relative to the content root, and the fragment should tell this fault from another in the same
// file.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContentTest,
    ::testing::Values(BrokenCase{"does-not-parse", "Enemies/Punk.json", "not valid JSON"},
                      BrokenCase{"unknown-component", "Enemies/Bag.json", "Punchbag"},
                      BrokenCase{"wrong-field-type", "Enemies/Heavy.json", "/MaxHp"},
                      BrokenCase{"unknown-effect", "Effects/GlitterFighter.json", "no pool in"},
                      BrokenCase{"unknown-sound", "Weapons/Squeaky.json", "for the sound \"Boing\""},
                      BrokenCase{"missing-text-key", "UI/Credits.json", "for the key \"credits.title\""},
                      BrokenCase{"unknown-trigger", "Enemies/Headbutter.json", "no trigger parameter \"Headbutt\""},
                      BrokenCase{"unknown-screen", "Scenes/CreditsStreet.json", "no screen or popup"},
                      BrokenCase{"stray-node-member", "Weapons/Spikes.json",
                                 "at /children/0: unknown member \"colour\""},
                      BrokenCase{"empty-file", "Stages/Nowhere.json", "not valid JSON"},
                      BrokenCase{"not-an-object", "Weapons/List.json", "object"},
                      BrokenCase{"unknown-asset-type", "Audio/Old.json", "Gramophone"}),
    [](const ::testing::TestParamInfo<BrokenCase>& test) {
      // GoogleTest accepts letters, digits and underscores in a parameter name, so
      // "does-not-parse" becomes "does_not_parse". Names must also be unique, so two rows can't
      // share a fixture folder.
      std::string name = test.param.fixture;
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

// A key in one language file only: the other file is the one named.
TEST_F(ContentValidatorTest, TextKeyMissingInOneLanguageNamesThatFile) {
  // farewell is in English alone and greeting in both, so of the two labels below just the first,
  // at /components/0/key, is at fault.
  Write("Languaje/Labels/English.txt", "# labels\ngreeting=Hello\nfarewell=Bye\n");
  Write("Languaje/Labels/Spanish.txt", "# labels\ngreeting=Hola\n");
  Write("UI/Sign.json", R"({"name": "Sign", "components": [{"type": "LocalizedText", "key": "farewell"},
                                                            {"type": "LocalizedText", "key": "greeting"}]})");
  Problems all;
  app::ContentCrossReferences::Check(root_, all);
  Problems problems;  // the code's own names are missing from this tiny folder too, reported elsewhere
  std::copy_if(all.begin(), all.end(), std::back_inserter(problems),
               [this](const auto& p) { return p.file == File("UI/Sign.json"); });
  // An assertion, as problems[0] is read next. A count of one also proves that greeting, found in
  // both languages, was not reported.
  ASSERT_EQ(problems.size(), 1u) << Describe(all);
  EXPECT_EQ(problems[0].file, File("UI/Sign.json"));
  EXPECT_NE(problems[0].message.find("Spanish.txt"), std::string::npos) << problems[0].message;
  EXPECT_NE(problems[0].message.find("/components/0/key"), std::string::npos) << problems[0].message;
}

// The names the code passes are checked from the lists the folders declare, so a content
// folder without them is reported against the list's header, source tree or not.
TEST_F(ContentValidatorTest, NamesTheCodeUsesAreCheckedFromTheirDeclaredLists) {
  // The one pool is called "sparks", so the effect "coin" finds a manager file but no matching
  // pool. UI/SeparatedCanvas.json is not written at all, which gives the second expected problem.
  Write(
      "Manager/ExplosionManager.json",
      R"({"name": "ExplosionManager", "children": [{"name": "P", "components": [{"type": "Pool", "poolName": "sparks"}]}]})");
  Problems problems;
  app::ContentCrossReferences::Check(root_, problems);
  // A name that comes from the code has no content file to blame, so the problem's file is the
  // list's header, given relative to the source tree and not under root_.
  EXPECT_TRUE(Reports(problems, "src/flow/FlowNamesUsed.h",
                      "no pool in " + File("Manager/ExplosionManager.json") + " for the effect \"coin\""))
      << Describe(problems);
  EXPECT_TRUE(Reports(problems, File("UI/SeparatedCanvas.json"), "missing, but screens and popups are looked up"))
      << Describe(problems);
}

// A sound only the code plays, renamed in the audio player's list: the check names the list
// that declares it, as the game would otherwise find out only by staying silent.
TEST_F(ContentValidatorTest, ASoundOnlyTheCodePlaysIsCheckedToo) {
  CopyShipped();
  std::ifstream in(root_ / "AudioPlayer.json");
  std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "\"name\": \"EnemyDeath\"";
  ASSERT_NE(audio.find(from), std::string::npos);
  audio.replace(audio.find(from), from.size(), "\"name\": \"EnemyDeaths\"");
  Write("AudioPlayer.json", audio);
  const Problems problems = Validate();
  EXPECT_TRUE(Reports(problems, "src/enemies/EnemiesNamesUsed.h", "for the sound \"EnemyDeath\""))
      << Describe(problems);
  // The single problem also shows that nothing in the content itself asked for the old name.
  EXPECT_EQ(problems.size(), 1u) << Describe(problems);
}

// Each folder's list holds exactly the whole literal names its code passes to the lookups.
TEST(CodeNamesTest, EachFoldersListMatchesTheNamesItsCodePasses) {
  const fs::path sources = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "src";
  // Only a whole literal argument is a name; "items." + id is built at run time.
  const std::pair<std::regex, std::vector<std::string> platform::NamesUsed::*> lookups[] = {
      {std::regex(R"re(SpawnExplosion\("([^"\\]+)"\s*[,)])re"), &platform::NamesUsed::effects},
      {std::regex(R"re((?:^|[^A-Za-z0-9_])(?:Text|GetText)\("([^"\\]+)"\s*\))re"), &platform::NamesUsed::labelKeys},
      {std::regex(R"re((?:^|[^A-Za-z0-9_])(?:CharacterText|GetCharacterText)\("([^"\\]+)"\s*\))re"),
       &platform::NamesUsed::characterKeys},
      {std::regex(R"re((?:ShowMenu|GetMenu|ProvidePopup|ProvideConfirmationPopup)\("([^"\\]+)"\s*\))re"),
       &platform::NamesUsed::windows},
      {std::regex(R"re((?:PlaySFX|PlaySFXAtPosition|PlaySound)\("([^"\\]+)"\s*[,)])re"), &platform::NamesUsed::sounds},
  };
  // A counted text names two keys: the one for a count of one and the one for any other count.
  const std::regex countedText(R"re((?:^|[^A-Za-z0-9_])CountedText\("([^"\\]+)"\s*,)re");
  std::map<std::string, platform::NamesUsed> inCode;  // folder → what its code passes
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // The first part of the path below src is the folder: src/enemies/EnemiesNamesUsed.h counts
    // for "enemies", and so do files in folders beneath it.
    const std::string folder = fs::relative(entry.path(), sources).begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // A lookup pairs a pattern with the NamesUsed member it fills, so one loop serves five kinds
      // of name. Group 1 is the literal, and the bracket or comma required after it rejects an
      // argument that goes on, such as "items." + id. The character class in front of Text keeps
      // it from matching the end of CharacterText or CountedText.
      for (const auto& [pattern, member] : lookups) {
        for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) {
          (inCode[folder].*member).push_back((*it)[1].str());
        }
      }
      // CountedText("x", n) adds "x" and "x.one" to the label keys, the same member that Text
      // fills, so a folder's list must hold both.
      for (std::sregex_iterator it(line.begin(), line.end(), countedText), end; it != end; ++it) {
        inCode[folder].labelKeys.push_back((*it)[1].str());
        inCode[folder].labelKeys.push_back((*it)[1].str() + ".one");
      }
    }
  }
  // A name passed in several places counts once. unique drops neighbouring duplicates alone, hence
  // the sort first; the argument is a copy, so neither source list is reordered.
  const auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  };
  std::set<std::string> listed;
  for (const platform::NamesUsed* declared : app::ContentCrossReferences::CodeNames()) {
    // "src/flow/FlowNamesUsed.h" gives "flow", the key the walk above used. A list declared
    // outside src gives the empty string, for which inCode holds nothing, so it would have to be
    // empty to pass.
    const std::string folder = fs::path(declared->declaredIn).begin()->string() == "src"
                                   ? (++fs::path(declared->declaredIn).begin())->string()
                                   : "";
    ASSERT_TRUE(fs::is_regular_file(sources.parent_path() / declared->declaredIn)) << declared->declaredIn;
    listed.insert(folder);
    for (const auto& [pattern, member] : lookups) {
      // Equality works both ways: a name the code passes but the list lacks would go unchecked,
      // and a name left in the list after its call is gone would be demanded of the content for
      // nothing.
      EXPECT_EQ(sorted(declared->*member), sorted(inCode[folder].*member))
          << declared->declaredIn
          << " must list exactly the names its folder's code passes (left: the list, right: the code)";
    }
  }
  // Covers the folders no list spoke for: code that starts passing names in such a folder fails
  // here until a list is declared.
  for (const auto& [folder, names] : inCode) {
    if (listed.count(folder)) continue;
    for (const auto& [pattern, member] : lookups) {
      // The message is built only when the expectation fails, so front() is not called on an empty
      // vector.
      EXPECT_TRUE((names.*member).empty())
          << "src/" << folder << " passes names but declares no list: " << (names.*member).front();
    }
  }
}

// Garbage where content should be: the check finishes and names every file.
TEST_F(ContentValidatorTest, GarbageFilesAreReportedNotFatal) {
  CopyShipped();
  const std::string garbage[] = {"\xff\xfe\x00{", "{\"name\": 5, \"components\": {}}",
                                 "{\"components\": [{\"type\": \"Animator\", \"controller\": 7}]}",
                                 "{\"name\": \"Odd\", \"objects\": \"none\"}",
                                 "{\"name\": \"Deep\", \"children\": [[[[[[[[]]]]]]]]}"};
  // Goes on counting through the writes and ends at five, the number of files, which the loop over
  // k relies on to rebuild the same names.
  int i = 0;
  for (const auto& text : garbage) Write("Garbage/File" + std::to_string(i++) + ".json", text);
  Write("Scenes/Broken.json", "{\"gravity\": \"down\", \"objects\": [{\"prefab\": \"Nowhere/Missing\"}]}");
  const Problems problems = Validate();
  for (int k = 0; k < i; ++k) {
    const std::string file = File("Garbage/File" + std::to_string(k) + ".json");
    bool named = false;
    for (const auto& p : problems) named |= p.file == file && !p.message.empty();
    EXPECT_TRUE(named) << file << "\n" << Describe(problems);
  }
  EXPECT_TRUE(Reports(problems, File("Scenes/Broken.json"), "")) << Describe(problems);
}

// Content that used to abort the game, overflow the check's stack or pass as fine: both the
// check and the game's start-up check report it once, naming the file, and nothing crashes.
struct FatalCase {
  const char* label;
  const char* file;  // written over the shipped copy; "" empties the folder instead
  // Receives the shipped file's text, or an empty string for a path the shipped content lacks, and
  // returns what to write. Null in rows that use plant or name no file, so the loop must test
  // those first.
  std::function<std::string(std::string)> edit;
  const char* says;
  std::function<void(const fs::path& file)> plant = nullptr;  // instead of edit: puts something odd there
};

// Changes the first occurrence only. If the shipped file no longer holds the fragment, the
// expectation fails and the text goes back unchanged, since replace at npos would throw. Both
// strings are captured by value because the returned function outlives this call.
std::function<std::string(std::string)> Replace(std::string from, std::string to) {
  return [from, to](std::string text) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
}

std::function<std::string(std::string)> WholeFile(std::string text) {
  return [text](std::string) { return text; };
}

// Nested("[", "", "]", 3) gives "[[[]]]". It is built by loops, not recursion, so a depth of
// 100,000 costs this helper no stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

TEST_F(ContentValidatorTest, ContentThatCannotLoadStopsTheCheckAndTheGameWithOneMessage) {
  // 1e309 exceeds the largest double, about 1.8e308. The long text has 1048577 characters, one
  // more than allowed, and "main.long=" adds 10 bytes to 2,100,000, hence the 2100010 in its
  // message. Street rows play against the shipped numbers: 50 is right of streetRight 44.5, -20
  // left of streetLeft -12.5, and depth 4 beyond streetFar 2.1. The fragments given to Replace
  // must match the shipped text to the character, spacing included.
  const FatalCase cases[] = {
      {"1e309 in a scene", "Scenes/01_Street.json", Replace("-9.81", "1e309"), "at /gravity/1: number overflow"},
      {"1e309 in a blueprint", "Enemies/Punk.json",
       Replace("\"type\": \"EnemyAI\",", "\"type\": \"EnemyAI\", \"walkSpeed\": 1e309,"), "walkSpeed: number overflow"},
      {"1e309 in the game settings", "GameSettings.json", Replace("\"timeScale\": 1.0", "\"timeScale\": 1e309"),
       "at /timeScale: number overflow"},
      {"a 100,000-deep array", "Stages/Deep.json",
       WholeFile("{\"type\": \"StageData\", \"x\": " + Nested("[", "", "]", 100000) + "}"),
       "nested more than 256 levels deep"},
      {"100,000-deep children", "Enemies/Deep.json",
       WholeFile(Nested("{\"name\": \"a\", \"children\": [", "{}", "]}", 100000)), "nested more than 256 levels deep"},
      {"a text over 1 MB", "Weapons/Long.json", WholeFile("{\"name\": \"" + std::string((1u << 20) + 1, 'a') + "\"}"),
       "(at most 1048576 allowed)"},
      {"time scale 1e30", "GameSettings.json", Replace("\"timeScale\": 1.0", "\"timeScale\": 1e30"),
       "at /timeScale: must be above 0 and at most 10 (it is 1e+30)"},
      {"time scale -1", "GameSettings.json", Replace("\"timeScale\": 1.0", "\"timeScale\": -1"),
       "at /timeScale: must be above 0 and at most 10 (it is -1)"},
      {"a whole number beyond 32 bits", "Enemies/Punk.json",
       Replace("\"type\": \"HealthSystem\",", "\"type\": \"HealthSystem\", \"MaxHp\": 3000000000,"),
       "MaxHp: a whole number from -2147483648 to 2147483647"},
      {"an enemy's knockdown that never leaves the ground", "Enemies/Punk.json",
       Replace("\"type\": \"EnemyAI\",", "\"type\": \"EnemyAI\", \"KnockdownUpForce\": 0,"),
       "KnockdownUpForce: must be positive (it is 0)"},
      {"the fighter's knockdown that never leaves the ground", "Characters/Fighter1.json",
       Replace("\"type\": \"PlayerCombat\",", "\"type\": \"PlayerCombat\", \"KnockdownUpForce\": -1,"),
       "KnockdownUpForce: must be positive (it is -1)"},
      {"a pool larger than the runtime holds", "Manager/ExplosionManager.json",
       Replace("\"pooledAmount\": 6,", "\"pooledAmount\": 2000000000,"),
       "pooledAmount: must be from 0 to 10000 (it is 2e+09)"},
      {"a street whose ends are inverted", "Stages/Data/CityStreets.json",
       Replace("\"streetLeft\": -12.5", "\"streetLeft\": 50"),
       "at /streetLeft: the street's left end lies right of its right end"},
      {"a street whose depth band is inverted", "Stages/Data/CityStreets.json",
       Replace("\"streetFar\": 2.1", "\"streetFar\": -3"),
       "at /streetNear: the street's near edge lies beyond its far edge"},
      {"placement limits inverted", "Stages/Data/CityStreets.json",
       Replace("\"leftBoundary\": -10.0", "\"leftBoundary\": 41"),
       "at /leftBoundary: the left boundary lies right of the right boundary"},
      {"enemies placed beyond the street's end", "Stages/Data/CityStreets.json",
       Replace("\"rightBoundary\": 40.0", "\"rightBoundary\": 50"),
       "at /rightBoundary: enemies would be placed right of the street's right end (streetRight 44.5)"},
      {"the fighter's spawn outside the street", "Scenes/01_Street.json",
       Replace("\"position\": [0, 0, 0]", "\"position\": [-20, 0, 0]"),
       "object \"PlayerSpawnPoint\": transform.position [-20, 0, 0] lies outside the street of Stages/CityStreets "
       "(streetLeft -12.5)"},
      {"an enemy placed outside the street", "Scenes/01_Street.json",
       Replace("{\"prefab\": \"Weapons/WeaponContainer\"}",
               "{\"prefab\": \"Weapons/WeaponContainer\"}, {\"name\": \"Lurker\", \"prefab\": \"Enemies/Punk\", "
               "\"transform\": {\"position\": [10, 0, 4]}}"),
       "object \"Lurker\": transform.position [10, 0, 4] lies outside the street of Stages/CityStreets (streetFar "
       "2.1)"},
      {"invalid UTF-8 in a language file", "Languaje/Labels/Spanish.txt",
       [](std::string text) { return text + "main.bad=caf\xc3(\n"; }, "not valid UTF-8"},
      {"an empty content folder", "", nullptr, "not a content folder: no scene (Scenes/*.json) and no game settings"},
      {"a FIFO as a scene", "Scenes/Trap.json", nullptr, "not a regular file but a FIFO",
       [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"a device as a scene", "Scenes/Zero.json", nullptr, "a link out of its folder (to /dev/zero)",
       [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
      {"the game settings a link to a language file", "GameSettings.json", nullptr, "not valid JSON",
       [](const fs::path& file) {
         // create_symlink fails if the path is taken, so the copied settings go first. The
         // relative target is resolved from the link's own folder, the content root, and so
         // reaches the copied English.txt, which is key=value text.
         fs::remove(file);
         fs::create_symlink("Languaje/Labels/English.txt", file);
       }},
      {"an empty English.txt", "Languaje/Labels/English.txt", WholeFile(""), "no key=value line"},
      {"a 2.1 MB language line", "Languaje/Labels/Spanish.txt",
       [](std::string text) { return text + "main.long=" + std::string(2'100'000, 'a') + "\n"; },
       "a line of 2100010 bytes (at most 1048576 allowed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Rebuilt for each row; files planted or edited by the row before would otherwise add problems
    // and spoil the count of one.
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::string named = root_.string();
    if (*c.file) {
      CopyShipped();
      std::ifstream in(root_ / c.file, std::ios::binary);
      // For a file not in the copy the stream fails to open and this yields an empty string.
      // Reading comes before the plant, so a FIFO, which would block a reader, is not opened here.
      const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (c.plant) {
        c.plant(root_ / c.file);
      } else {
        Write(c.file, c.edit(before));
      }
      named = File(c.file);
    }
    const Problems checked = Validate();
    // Exactly one, so a fault met by several parts of the check must still be told once. An
    // assertion, because checked[0] follows; a failure also skips the remaining rows.
    ASSERT_EQ(checked.size(), 1u) << Describe(checked);
    EXPECT_EQ(checked[0].file, named);
    EXPECT_NE(checked[0].message.find(c.says), std::string::npos) << checked[0].message;

    // The root set by Validate is still in force, but the assets it loaded must go, so that
    // CheckLoading starts from the files with a fresh validator.
    platform::Resources::ClearCache();
    app::ContentValidator atStart;
    const Problems refused = atStart.CheckLoading(root_);
    ASSERT_EQ(refused.size(), 1u) << Describe(refused);
    EXPECT_EQ(refused[0].file, named);
  }
}

// An enemy whose jab lands 0.20 s after it starts and whose haymaker ends before it lands: the
// check and the game's start-up check both refuse it, naming the blueprint and each record's field.
TEST_F(ContentValidatorTest, ABlowTooQuickToSeeComingStopsTheCheckAndTheGame) {
  CopyShipped();
  Overlay(kFixtures / "short-wind-up");
  const std::string jabber = File("Enemies/Jabber.json");
  // In the order they must be reported, and compared whole below. The jab lands at 0.20 s, short
  // of the 0.40 s minimum; the haymaker would land at 0.50 s, but its attack is over at 0.30 s.
  // The 6 in the paths is the component's place in the fixture, so putting another component
  // before it changes these texts.
  const char* expected[] = {
      "at /components/6/AttackList/0/animTrigger: the blow \"Jab\" can land 0.20 s after it starts (Check4Hit in "
      "Animations/Jabber/JabberController#Jab); a person needs a wind-up of at least 0.40 s to see it coming",
      "at /components/6/AttackList/1/duration: the attack ends after 0.30 s, before its blow \"Haymaker\" lands at "
      "0.50 s",
  };
  const Problems checked = Validate();
  ASSERT_EQ(checked.size(), 2u) << Describe(checked);
  platform::Resources::ClearCache();
  app::ContentValidator atStart;
  const Problems refused = atStart.CheckLoading(root_);
  ASSERT_EQ(refused.size(), 2u) << Describe(refused);
  // Both counts were asserted, so the indexes hold. The two checks must give the same text in the
  // same order, not merely name the same file.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(checked[i].file, jabber);
    EXPECT_EQ(checked[i].message, expected[i]);
    EXPECT_EQ(refused[i].file, checked[i].file);
    EXPECT_EQ(refused[i].message, checked[i].message);
  }
}

}  // namespace
