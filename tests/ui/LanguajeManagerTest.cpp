/*
 * Pins down how language texts are parsed, formatted and looked up, using small texts written by
 * the tests in place of the shipped ones. The first tests call the parser and TextFormat directly
 * with no scene; the LanguajeManagerTest cases write resource files, choose a system language, and
 * then call Init on a manager, which loads the dictionaries. The word "text" recurs as the answer
 * for anything that cannot be looked up.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/Application.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {
namespace {

using Dictionary = LanguajeManager::Dictionary;

Dictionary Parse(const std::string& text) {
  Dictionary d;
  LanguajeManager::FillDictionary(text, d);
  return d;
}

// Holds the complete dictionary expected, so a stray extra key fails a case just as a missing one
// does.
struct FormatCase {
  const char* what;
  const char* text;
  Dictionary expected;
};

TEST(LanguajeFormat, ParsesExactlyByTheLineRules) {
  // The first three cases belong together: a text with no line feed at all yields nothing, yet
  // once there is one, a last line without its own line feed is still read.
  const FormatCase cases[] = {
      {"one line without a line feed", "main.start=Play", {}},
      {"the same line with a line feed", "main.start=Play\n", {{"main.start", "Play"}}},
      {"no final line feed after the second line", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
      {"CR LF keeps the carriage return in the value", "a=1\r\nb=2\r\n", {{"a", "1\r"}, {"b", "2\r"}}},
      {"spaces around = belong to key and value", "key = value\n", {{"key ", " value"}}},
      {"two = skip the line", "a=b=c\nok=yes\n", {{"ok", "yes"}}},
      {"no = skips the line", "just words\nok=yes\n", {{"ok", "yes"}}},
      {"a leading = stores the empty key", "=nameless\n", {{"", "nameless"}}},
      {"comments and empty lines", "# a comment=with equals\n\nk=v\n", {{"k", "v"}}},
      {"indented # is not a comment", "  #k=v\n", {{"  #k", "v"}}},
      {"# inside a value is text", "k=v # not a comment\n", {{"k", "v # not a comment"}}},
      {"an empty value is stored", "empty=\n", {{"empty", ""}}},
      {"UTF-8 passes through", "q=¿Jugar?\n", {{"q", "¿Jugar?"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parse(c.text), c.expected);
  }
}

TEST(LanguajeFormat, DuplicateKeysKeepTheFirstTextAndWarn) {
  platform::LogRecorder log;
  Dictionary d;
  // The resource path is passed here so that the warning can name the file with the repeated key.
  LanguajeManager::FillDictionary("k=first\nk=second\n", d, "Languaje/Labels/English");
  EXPECT_EQ(d.at("k"), "first");
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "\"k\" appears twice in Languaje/Labels/English"));
}

TEST(LanguajeFormat, CompositeFormattingFillsIndexesAndKeepsBadPatternsReadable) {
  platform::LogRecorder log;
  EXPECT_EQ(TextFormat::Format("Wave {0}", 3), "Wave 3");
  EXPECT_EQ(TextFormat::Format("{1} of {0}", "ten", "two"), "two of ten");
  EXPECT_EQ(TextFormat::Format("{{literal}} {0}", 5), "{literal} 5");
  EXPECT_EQ(TextFormat::Format("Your score"), "Your score");
  EXPECT_EQ(TextFormat::Format("Watch to get {0:N0} coins", 500), "Watch to get 500 coins");
  // Confirms that the good patterns above raised no warning. The three bad ones that follow come
  // back unchanged and log one message each, which the final count of 3 relies on.
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, "Text format"));
  EXPECT_EQ(TextFormat::Format("Boss {0}!"), "Boss {0}!");  // no argument for the placeholder
  EXPECT_EQ(TextFormat::Format("Oops {", 1), "Oops {");
  EXPECT_EQ(TextFormat::Format("Oops }", 1), "Oops }");
  EXPECT_EQ(log.Count("Text format"), 3);
}

class LanguajeManagerTest : public testing::UiContentTest {
 protected:
  // The files must be in place before a manager's Init, which reads them. Spanish leaves out the
  // empty and coin entries, and "(ES)" tells the two character files apart.
  void SetUp() override {
    UiContentTest::SetUp();
    Write("Languaje/Labels/English.txt", "main.start=Play\nempty=\nmain.coins={0} coins\nmain.coins.one={0} coin\n");
    Write("Languaje/Labels/Spanish.txt", "main.start=Jugar\n");
    Write("Languaje/Characters/English.txt", "characters.1=Dex\n");
    Write("Languaje/Characters/Spanish.txt", "characters.1=Dex (ES)\n");
  }
  // Adds a new manager on its own object each time and does not initialise it, so tests can look
  // at the state before Init.
  LanguajeManager& Manager() { return scene().CreateGameObject("Languajes").AddComponent<LanguajeManager>(); }
};

TEST_F(LanguajeManagerTest, TheSystemLanguagePicksTheTextsAndUnsupportedOnesReadEnglish) {
  // The match is exact, so lower-case "spanish" falls back to English just like a language with no
  // texts.
  const std::pair<const char*, const char*> cases[] = {
      {"Spanish", "Jugar"}, {"English", "Play"}, {"French", "Play"}, {"Unknown", "Play"}, {"spanish", "Play"}};
  for (const auto& [system, expected] : cases) {
    SCOPED_TRACE(system);
    platform::Application::SetSystemLanguage(system);
    auto& manager = Manager();
    manager.Init();
    EXPECT_EQ(manager.GetText("main.start"), expected);
    EXPECT_EQ(manager.supportedLanguajes, (std::vector<std::string>{"English", "Spanish"}));
    // Removes the manager and lets a frame pass, so the next language starts without an earlier
    // instance. The manager reference must not be used after this.
    scene().Destroy(&manager.gameObject());
    Frames(1);
  }
}

TEST_F(LanguajeManagerTest, MissingKeysEmptyValuesAndUninitialisedManagersReadText) {
  EXPECT_EQ(LanguajeManager::Text("main.start"), "text");  // no manager in the scene
  auto& manager = Manager();
  EXPECT_EQ(LanguajeManager::Instance(), &manager);
  EXPECT_EQ(manager.GetText("main.start"), "text");  // before Init
  platform::Application::SetSystemLanguage("English");
  manager.Init();
  EXPECT_EQ(LanguajeManager::Text("main.start"), "Play");
  // A key stored with an empty value reads the same as a missing one. Keys are also
  // case-sensitive, as the next check shows.
  EXPECT_EQ(manager.GetText("empty"), "text");
  EXPECT_EQ(manager.GetText("Main.Start"), "text");
  EXPECT_EQ(manager.GetCharacterText("characters.1"), "Dex");
  EXPECT_EQ(manager.GetCharacterText("main.start"), "text");  // the other dictionary
  EXPECT_EQ(LanguajeManager::ReturnDefaultIfEmpty(""), "text");
}

TEST_F(LanguajeManagerTest, ACountOfOneReadsItsOwnTextAndEveryOtherCountTheGeneralOne) {
  platform::Application::SetSystemLanguage("English");
  Manager().Init();
  // Only exactly 1 selects the ".one" text; -1 and 11 take the general one, so neither the sign
  // nor the last digit is considered.
  const std::pair<long long, const char*> cases[] = {
      {1, "1 coin"}, {0, "0 coins"}, {2, "2 coins"}, {-1, "-1 coins"}, {11, "11 coins"}};
  for (const auto& [count, expected] : cases) {
    // The count is used twice: CountedText picks the pattern by it, and Format then writes it into
    // {0}.
    EXPECT_EQ(TextFormat::Format(LanguajeManager::CountedText("main.coins", count), count), expected);
  }
}

TEST_F(LanguajeManagerTest, AMissingResourceLeavesItsDictionaryEmptyWithoutAnError) {
  std::filesystem::remove(platform::Resources::FileFor("Languaje/Characters/Spanish", ".txt"));
  // Without this, a copy loaded earlier could be served although the file is gone.
  platform::Resources::ClearCache();
  platform::Application::SetSystemLanguage("Spanish");
  auto& manager = Manager();
  manager.Init();
  EXPECT_EQ(manager.GetText("main.start"), "Jugar");
  EXPECT_EQ(manager.GetCharacterText("characters.1"), "text");
  // Init still creates the dictionary when its resource is missing, so it is present but empty.
  // The check must stop the test, because the next line dereferences the optional.
  ASSERT_TRUE(manager.charactersDictionary.has_value());
  EXPECT_TRUE(manager.charactersDictionary->empty());
  EXPECT_FALSE(log.Contains(platform::Log::Level::Error, "Languaje"));
}

TEST_F(LanguajeManagerTest, TheCachedInstanceIsReplacedWhenItIsDestroyed) {
  auto& first = Manager();
  EXPECT_EQ(LanguajeManager::Instance(), &first);
  scene().Destroy(&first.gameObject());
  // The object is gone by the end of this frame. Instance must then give null and not the old
  // pointer, and the next manager takes its place.
  Frames(1);
  EXPECT_EQ(LanguajeManager::Instance(), nullptr);
  auto& second = Manager();
  EXPECT_EQ(LanguajeManager::Instance(), &second);
}

}  // namespace
}  // namespace game
