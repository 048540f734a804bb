/*
 * Checks the shipped English and Spanish texts against each other and against the keys and
 * arguments the game relies on. Load parses a resource with the game's own parser, and
 * Placeholders reduces a text to its argument indexes, so translations can be compared whatever
 * their word order. Because the first test proves that both languages agree, the last one can look
 * at Spanish alone.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "platform/resources/Resources.h"
#include "ui/LanguajeManager.h"

namespace game {
namespace {

// The shipped text resources: every language holds the same keys with the same placeholders,
// and every key the game looks up is there.
LanguajeManager::Dictionary Load(const std::string& path) {
  // The content root is shared by the whole process, so it is set again on each load in case
  // another test has moved it.
  platform::Resources::SetContentRoot(platform::Resources::DefaultContentRoot());
  auto text = platform::Resources::LoadText(path);
  // gtest's ASSERT macros cannot be used in a function that returns a value, so a missing resource
  // is recorded as a failure and the caller gets an empty dictionary.
  EXPECT_TRUE(text) << path;
  LanguajeManager::Dictionary d;
  if (text) LanguajeManager::FillDictionary(text->text(), d, path);
  return d;
}

// Collects the distinct argument indexes and ignores format suffixes, order and repeats: "{0:N0}"
// gives {"0"}, and "{1} of {0}" gives {"0", "1"}.
std::set<std::string> Placeholders(const std::string& value) {
  std::set<std::string> out;
  static const std::regex kPlaceholder(R"(\{(\d+)[^}]*\})");
  for (auto it = std::sregex_iterator(value.begin(), value.end(), kPlaceholder); it != std::sregex_iterator(); ++it) {
    out.insert((*it)[1]);
  }
  return out;
}

// The folder keeps its final slash because the language name is appended to it directly.
struct Kind {
  const char* folder;
  std::set<std::string> required;
};

// Add a key here when the game starts to look it up. The list is held against English; Spanish is
// covered through the comparison of the two key sets.
const Kind kKinds[] = {
    {"Languaje/Labels/",
     {"popup.button.ok",
      "popup.button.cancel",
      "ingame.panel.wave",
      "ingame.panel.boss",
      "ingame.panel.waves.complete",
      "exit.app",
      "combo.hits",
      "pause.title",
      "pause.resume",
      "pause.main",
      "gameover.title",
      "gameover.subtitle",
      "gameover.double.score",
      "commons.your.score",
      "message.reward.coins",
      "message.error.video",
      "message.video.gold.multiplier",
      "message.no.gold",
      "commons.buy",
      "commons.select",
      "main.start",
      "main.options",
      "main.shop",
      "main.characters",
      "option.panel.title",
      "option.panel.stats",
      "option.panel.more",
      "option.panel.more.apps",
      "option.panel.rate",
      "option.panel.logout",
      "option.panel.sound",
      "option.panel.music",
      "items.baseball",
      "items.knife",
      "items.gun",
      "items.fists",
      "items.health",
      "items.baseball.description",
      "items.knife.description",
      "items.gun.description",
      "items.fists.description",
      "items.health.description"}},
    {"Languaje/Characters/",
     {"character.power", "character.speed", "characters.1", "characters.2", "characters.3", "characters.4",
      "characters.1.description", "characters.2.description", "characters.3.description", "characters.4.description"}},
};

TEST(LanguajeFiles, EnglishAndSpanishHoldTheSameKeysPlaceholdersAndEveryKeyTheGameUses) {
  // Has to exist before the first Load, so that warnings raised while parsing are caught for the
  // check at the end.
  platform::LogRecorder log;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.folder);
    const auto english = Load(std::string(kind.folder) + "English");
    const auto spanish = Load(std::string(kind.folder) + "Spanish");
    for (const auto& [key, value] : english) {
      SCOPED_TRACE(key);
      // Stops the test here, because the at() calls below would throw for a missing key.
      ASSERT_TRUE(spanish.count(key)) << "missing in Spanish";
      EXPECT_EQ(Placeholders(value), Placeholders(spanish.at(key)));
      EXPECT_FALSE(value.empty());
      EXPECT_FALSE(spanish.at(key).empty());
      // The parser splits at line feeds alone, so a file saved with CR LF would carry a carriage
      // return into its values.
      EXPECT_EQ(value.find('\r'), std::string::npos) << "carriage return in the English file";
      EXPECT_EQ(spanish.at(key).find('\r'), std::string::npos) << "carriage return in the Spanish file";
    }
    for (const auto& [key, value] : spanish) EXPECT_TRUE(english.count(key)) << key << " missing in English";
    for (const auto& key : kind.required) EXPECT_TRUE(english.count(key)) << key << " is not translated";
  }
  // A repeated key cannot be seen in the dictionary, which keeps the first text, so the parser's
  // warning is the evidence.
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, "appears twice"));
}

// A text for a count of one ("key.one") stands beside the text for every other count ("key"),
// which CountedText falls back on, with the same placeholders.
TEST(LanguajeFiles, EveryTextForOneHasItsTextForOtherCounts) {
  for (const char* language : {"Languaje/Labels/English", "Languaje/Labels/Spanish"}) {
    SCOPED_TRACE(language);
    const auto labels = Load(language);
    int singulars = 0;
    for (const auto& [key, value] : labels) {
      // The length check comes first because size() - 4 is unsigned and would wrap for shorter
      // keys. "main.coins.one" passes and leaves "main.coins" as the general key.
      if (key.size() < 4 || key.compare(key.size() - 4, 4, ".one") != 0) continue;
      ++singulars;
      const std::string other = key.substr(0, key.size() - 4);
      ASSERT_TRUE(labels.count(other)) << key << " has no " << other;
      EXPECT_EQ(Placeholders(value), Placeholders(labels.at(other))) << key;
    }
    // Without a minimum, the loop would pass even if it found no singular text.
    EXPECT_GE(singulars, 2) << "main.coins.one and main.save.corrected.one at least";
  }
}

TEST(LanguajeFiles, FormatPatternsTakeTheArgumentsTheirCallersPass) {
  const auto labels = Load("Languaje/Labels/Spanish");
  const auto characters = Load("Languaje/Characters/Spanish");
  EXPECT_EQ(Placeholders(labels.at("ingame.panel.wave")), std::set<std::string>{"0"});
  EXPECT_EQ(Placeholders(labels.at("message.video.gold.multiplier")), std::set<std::string>{"0"});
  EXPECT_EQ(Placeholders(characters.at("character.power")), std::set<std::string>{"0"});
  EXPECT_EQ(Placeholders(characters.at("character.speed")), std::set<std::string>{"0"});
  // Formatted with no argument: a placeholder would show raw.
  for (const char* key : {"ingame.panel.boss", "ingame.panel.waves.complete", "commons.your.score"}) {
    EXPECT_TRUE(Placeholders(labels.at(key)).empty()) << key;
  }
}

}  // namespace
}  // namespace game
