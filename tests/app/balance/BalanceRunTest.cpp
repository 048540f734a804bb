/*
 * Tests balance runs at three levels: the summary worked out from a list of fights, the chart
 * drawn from summaries, and the game itself started as a child process. The first two run in this
 * process, with hand-made fights checked against exact figures and single pixels read from an
 * offscreen picture. The game tests go through RunGame and judge the exit code, standard output
 * and standard error separately: the summary belongs on output, progress and errors on the other.
 * Their fixture gives each test a new folder with an empty home inside it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../GameProcess.h"
#include "app/balance/BalanceSummary.h"
#include "app/balance/SurvivalChart.h"
#include "app/desktop/OffscreenRenderer.h"

namespace {

namespace fs = std::filesystem;
using app::BalanceSummary;
using app::FightResult;
using testing_support::RunGame;
using testing_support::Slurp;

// Cleared waves are 0, 1, 1 and 6 of 6, so wave 1 has a share of 3/4 and each later wave 1/4. The
// times sorted are 40, 100, 900 and 1200, whose two middle values average to 500; the kills 5, 20,
// 22 and 120 give 21 the same way. Wave 1 took 80, 90 and 70 seconds in the three fights that
// cleared it, so its median is 80.
TEST(BalanceSummaryTest, CountsTheShareOfFightsThatClearedEachWaveAndTheMedians) {
  const std::vector<FightResult> fights{{1, 0, 6, 40.0, 5, {}, false, false},
                                        {2, 1, 6, 100.0, 20, {80.0}, true, false},
                                        {3, 1, 6, 1200.0, 22, {90.0}, false, true},
                                        {4, 6, 6, 900.0, 120, {70.0, 150.0, 150.0, 150.0, 150.0, 230.0}, false, false}};
  const auto s = BalanceSummary::FromFights(fights, "normal", "novice");
  // The whole line is compared as text, so the order of the keys and the rounding of the numbers
  // are fixed as well.
  EXPECT_EQ(
      s.ToJsonLine(),
      R"({"fights":4,"difficulty":"normal","botSkill":"novice","clearedWave":[0.75,0.25,0.25,0.25,0.25,0.25],)"
      R"("clearedWaveCI":[[0.301,0.954],[0.046,0.699],[0.046,0.699],[0.046,0.699],[0.046,0.699],[0.046,0.699]],)"
      R"("clearedAll":0.25,"clearedAllCI":[0.046,0.699],"medianSeconds":500.0,"medianKills":21.0,)"
      R"("medianClearedSeconds":900.0,"medianWaveSeconds":[80.0,150.0,150.0,150.0,150.0,230.0],"stalls":1,"capped":1})");
  // The curve has one point more than there are waves: it starts at 1.0, before any wave is
  // cleared.
  EXPECT_EQ(s.SurvivalCurve(), (std::vector<double>{1.0, 0.75, 0.25, 0.25, 0.25, 0.25, 0.25}));

  // With an odd number of fights the median is the middle value itself: 100 of 40, 100 and 900
  // seconds, and 20 of 5, 20 and 120 kills. Two of three fights cleared wave 1, and the share is
  // stored already rounded to 0.667.
  const auto odd = BalanceSummary::FromFights({fights[0], fights[1], fights[3]}, "hard", "expert");
  EXPECT_DOUBLE_EQ(odd.medianSeconds, 100.0);
  EXPECT_DOUBLE_EQ(odd.medianKills, 20.0);
  EXPECT_NEAR(odd.clearedWave[0], 0.667, 1e-9);
  EXPECT_EQ(odd.clearedWaveCI[0], (BalanceSummary::Interval{0.208, 0.939}));

  // A wave nobody cleared has no median length.
  const auto none = BalanceSummary::FromFights({fights[0]}, "easy", "novice");
  // Null keeps "no fight cleared this wave" apart from a length of zero, and the list still has
  // one entry for each wave.
  EXPECT_NE(none.ToJsonLine().find(R"("medianWaveSeconds":[null,null,null,null,null,null],"stalls":0,"capped":0)"),
            std::string::npos)
      << none.ToJsonLine();
}

// Reference values of the 95 % Wilson score interval.
TEST(BalanceSummaryTest, SharesCarryTheirWilsonInterval) {
  struct Case {
    int successes, trials;
    BalanceSummary::Interval expected;
  };
  // The edges matter most. With 0 of 10 the upper bound is still 0.278, a single success in one
  // trial reaches down to 0.207, and no trials at all give the full range from 0 to 1 instead of a
  // division by zero. The bounds are rounded to three decimals, which is why they can be compared
  // exactly.
  const Case cases[] = {{0, 10, {0.0, 0.278}}, {5, 10, {0.237, 0.763}}, {10, 10, {0.722, 1.0}},
                        {1, 1, {0.207, 1.0}},  {0, 0, {0.0, 1.0}},      {200, 400, {0.451, 0.549}}};
  for (const auto& c : cases) {
    EXPECT_EQ(BalanceSummary::Wilson(c.successes, c.trials), c.expected) << c.successes << "/" << c.trials;
  }
}

// Comparing the line printed again covers each field that is written, without listing them here.
TEST(BalanceSummaryTest, ReadsItsOwnLineBackAndRefusesOthers) {
  const auto s = BalanceSummary::FromFights({{1, 2, 6, 50.0, 9}}, "easy", "regular");
  std::string error;
  const auto back = BalanceSummary::FromJsonLine(s.ToJsonLine(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ToJsonLine(), s.ToJsonLine());
  EXPECT_EQ(back->Label(), "easy + regular");
  // A line of an older run, without intervals, wave times, stalls or caps, still reads: its
  // intervals follow from its shares.
  const auto older = BalanceSummary::FromJsonLine(
      R"({"fights":10,"difficulty":"normal","botSkill":"expert","clearedWave":[1.0,0.5],"clearedAll":0.5})", error);
  ASSERT_TRUE(older) << error;
  // The counts are recovered from the shares: 0.5 of 10 fights is 5 successes, giving 0.237 to
  // 0.763, and 1.0 is 10 of 10, giving 0.722 to 1.
  EXPECT_EQ(older->clearedAllCI, (BalanceSummary::Interval{0.237, 0.763}));
  EXPECT_EQ(older->clearedWaveCI.front(), (BalanceSummary::Interval{0.722, 1.0}));
  // In turn: no text, JSON that is not an object, missing fields, and a share of 1.5, which is
  // above the limit of 1.
  for (const char* bad :
       {"", "[1,2]", R"({"fights":3})",
        R"({"fights":1,"difficulty":"easy","botSkill":"novice","clearedWave":[1.5],"clearedAll":0})"}) {
    EXPECT_FALSE(BalanceSummary::FromJsonLine(bad, error)) << bad;
  }
}

TEST(SurvivalChartTest, EachRunIsALineThroughItsShares) {
  std::string error;
  BalanceSummary half, none;
  half.fights = none.fights = 10;
  half.difficulty = none.difficulty = "normal";
  half.botSkill = "expert";
  none.botSkill = "novice";
  half.clearedWave = {0.5, 0.5};
  none.clearedWave = {0.0, 0.0};
  // The pixel positions below hold for a picture of exactly this size.
  app::OffscreenRenderer renderer(1280, 720);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  renderer.RenderOffscreen([&](app::Painter& p) { app::SurvivalChart::Draw(p, {{"a", half}, {"b", none}}); });
  // Three points across the plot (wave 1, wave 2, all cleared): the first run sits at 50 % at
  // the middle one, the second at 0 %.
  const app::Color first = renderer.PixelAt(520, 360);
  // In this column y 360 is 50 % and y 610 is 0 %, so one percent is 5 pixels high. A change to
  // the plot's margins moves these positions.
  const app::Color second = renderer.PixelAt(520, 610);
  EXPECT_EQ(first, app::Color(31, 119, 180));
  EXPECT_EQ(second, app::Color(214, 39, 40));
  // This point lies above both lines in the same column, so it must show the bare background.
  EXPECT_EQ(renderer.PixelAt(520, 200), app::Color(255, 255, 255));
}

// However many runs and however long their labels, the legend is drawn inside the picture.
TEST(SurvivalChartTest, TheLegendStaysInsideThePictureForTwelveLongLabels) {
  // The labels differ only in their number and are far longer than the legend is wide, so the
  // drawing has to deal with both too many rows and too much text.
  app::SurvivalChart::Curves curves;
  for (int i = 0; i < 12; ++i) {
    BalanceSummary run;
    run.fights = 400;
    run.difficulty = "normal";
    run.botSkill = "regular";
    run.clearedWave = {0.9, 0.5};
    run.clearedAll = 0.5;
    run.clearedAllCI = {0.451, 0.549};
    curves.emplace_back("a-very-long-file-name-of-summaries-" + std::to_string(i) + ": normal + regular", run);
  }
  app::OffscreenRenderer renderer(1280, 720);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  renderer.RenderOffscreen([&](app::Painter& p) { app::SurvivalChart::Draw(p, curves); });
  const app::Color white(255, 255, 255);
  int legendInk = 0;
  // Looks through the strip at the right, where the legend is, over the full height. Anything not
  // white counts as ink.
  for (int y = 0; y < 720; ++y) {
    for (int x = 1000; x < 1280; ++x) {
      // The outer 8 pixels, from x 1272 and from y 712, must stay white. Text that ran out of the
      // picture would leave ink there.
      const bool edge = x >= 1272 || y >= 712;
      if (renderer.PixelAt(x, y) == white) continue;
      ++legendInk;
      EXPECT_FALSE(edge) << "ink at the picture's edge, " << x << ", " << y;
      // One report is enough; text running over the edge would otherwise fail once for each pixel.
      if (edge) return;
    }
  }
  // A legend that was not drawn would pass the edge check too, so a fair amount of ink is
  // required.
  EXPECT_GT(legendInk, 2000) << "the legend was drawn";
  // The last run's swatch is there, near the bottom.
  bool lastSwatch = false;
  // Looks down one column through the swatches for the colour of the twelfth run. Finding it shows
  // that the last row was drawn and not dropped to make the others fit.
  for (int y = 600; y < 712 && !lastSwatch; ++y) lastSwatch = renderer.PixelAt(990, y) == app::Color(0, 90, 50);
  EXPECT_TRUE(lastSwatch);
}

// Gives each test a root folder for its own files and an empty home inside it for the game.
// RunGame writes out.txt and err.txt to the parent of home, which is root, so a test can still
// require home to be empty afterwards.
class BalanceRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(testing::TempDir()) / ("balance-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Sets home and creates it in one step; root is created along the way.
    fs::create_directories(home = root / "home");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root, home;
};

TEST_F(BalanceRunTest, PrintsOneSummaryLineAndLeavesThePlayersFilesAlone) {
  const auto r = RunGame("--headless --balance 3 --jobs 3 --seed 5 --difficulty easy --bot-skill novice", home);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Scripts read this output line by line, so exactly one line break is allowed and progress must
  // not get in.
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  // ordered_json keeps the keys as they were printed, while plain json would sort them and hide a
  // change of order.
  const auto j = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"fights", "difficulty", "botSkill", "clearedWave", "clearedWaveCI",
                                            "clearedAll", "clearedAllCI", "medianSeconds", "medianKills",
                                            "medianClearedSeconds", "medianWaveSeconds", "stalls", "capped"}));
  EXPECT_EQ(j["fights"], 3);
  EXPECT_EQ(j["difficulty"], "easy");
  EXPECT_EQ(j["botSkill"], "novice");
  ASSERT_EQ(j["clearedWave"].size(), 6u);
  for (const auto& share : j["clearedWave"]) {
    // With three fights a share can be 0, 1/3, 2/3 or 1. The printed value is rounded, so 0.667
    // times 3 is 2.001, and the tolerance allows for that.
    const double thirds = share.get<double>() * 3.0;
    EXPECT_NEAR(thirds, std::round(thirds), 0.01) << "a share of three fights";
  }
  // Clearing the last wave is clearing the street, so the two shares and their intervals must
  // agree.
  EXPECT_EQ(j["clearedAll"], j["clearedWave"].back());
  EXPECT_EQ(j["clearedWaveCI"].size(), 6u);
  EXPECT_EQ(j["clearedAllCI"], j["clearedWaveCI"].back());
  EXPECT_EQ(j["medianWaveSeconds"].size(), 6u);
  EXPECT_EQ(j["stalls"], 0);
  EXPECT_EQ(j["capped"], 0);
  EXPECT_GT(j["medianSeconds"].get<double>(), 0.0);
  EXPECT_NE(r.err.find("balance: 3/3 fights done"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(home)) << "no save, settings or analytics file anywhere in the player's homes";
}

// Sets every field |key| found anywhere in the JSON files under |folder|.
void SetEverywhere(const fs::path& folder, const std::string& key, const nlohmann::json& value) {
  // A std::function, since a lambda held in an auto variable could not call itself by name.
  const std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& j) {
    if (j.is_object() && j.contains(key)) j[key] = value;
    if (j.is_structured()) {
      for (auto& child : j) walk(child);
    }
  };
  for (const auto& entry : fs::directory_iterator(folder)) {
    auto j = nlohmann::json::parse(Slurp(entry.path()));
    walk(j);
    std::ofstream(entry.path()) << j.dump(1);
  }
}

// Enemies that cannot be hurt, with blows that do no harm: no blow ever lands, and each fight is
// ended by the stall watchdog a minute into its wave, counted apart from the fights the cap ends.
TEST_F(BalanceRunTest, AStreetWhereNoBlowCanLandEndsEachFightAsAStall) {
  const fs::path content = root / "content";
  // The edits below are made in a copy, so the source content stays as it is.
  fs::copy(RUMBLE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
  SetEverywhere(content / "Enemies", "damage", 0);
  for (const auto& entry : fs::directory_iterator(content / "Enemies")) {
    auto j = nlohmann::json::parse(Slurp(entry.path()));
    for (auto& component : j["components"]) {
      // Set here and not through SetEverywhere, because the field has to be added to health
      // components that do not have it yet.
      if (component["type"] == "HealthSystem") component["invulnerable"] = true;
    }
    std::ofstream(entry.path()) << j.dump(1);
  }
  const auto r = RunGame("--headless --balance 2 --jobs 2 --seed 11 --content '" + content.string() + "'", home);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  // Both fights must count as stalls and neither as capped, since the two counters tell different
  // endings apart.
  EXPECT_EQ(j["stalls"], 2) << r.out;
  EXPECT_EQ(j["capped"], 0);
  EXPECT_EQ(j["clearedAll"], 0.0);
  // The 60 seconds without a blow, with about a second around them; the tolerance leaves room for
  // when the quiet begins.
  EXPECT_NEAR(j["medianSeconds"].get<double>(), 61.0, 2.0) << "a minute of quiet in wave 1";
  // Two fights from seed 11 use seeds 11 and 12, and each has to be named so that it can be played
  // again.
  for (const char* seed : {"seed 11, wave 1: no blow landed for 60 s", "seed 12, wave 1: no blow landed for 60 s"}) {
    EXPECT_NE(r.err.find(std::string("rumblerow: stall: ") + seed), std::string::npos) << r.err;
  }
}

TEST_F(BalanceRunTest, BadCountsNamesAndFilesAreRefusedWithExitCode2) {
  std::ofstream(root / "bad-replay.txt") << "rumblerow-input 1\nseed 7\n10 down Return\n12 down Foo\n";
  std::ofstream(root / "backwards.txt") << "rumblerow-input 1\n10 down Return\n5 up Return\n";
  std::ofstream(root / "not-summaries.jsonl") << R"({"fights":1})"
                                              << "\n";
  struct Case {
    std::string args;
    const char* message;
  };
  // Each row is wrong in one way, and the message must say which option, name or line is at fault.
  // The rows cover counts, names from a fixed list, replay files, the content folder and chart
  // input.
  const Case cases[] = {
      {"--headless --balance 0", "at least 1"},
      {"--headless --balance -2", "at least 1"},
      {"--headless --balance 2 --difficulty brutal", "one of easy, normal, hard"},
      {"--headless --balance 2 --bot-skill ace", "one of novice, regular, expert"},
      {"--headless --replay '" + (root / "bad-replay.txt").string() + "'", "line 4: unknown key 'Foo'"},
      {"--headless --replay '" + (root / "backwards.txt").string() + "'", "line 3: frame 5 comes after frame 10"},
      {"--headless --replay '" + (root / "missing.txt").string() + "'", "cannot read the file"},
      {"--balance 2 --content '" + (root / "no-such-folder").string() + "'", "the content folder"},
      {"--chart '" + (root / "c.png").string() + "' --chart-add '" + (root / "not-summaries.jsonl").string() + "'",
       "line 1: not a balance summary"},
  };
  for (const auto& c : cases) {
    const auto r = RunGame(c.args, home);
    // Exit code 2 stands for input refused before any fight is played. Nothing may reach standard
    // output, where a script would take it for a result.
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " said: " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
  // A refused chart must not leave a picture behind.
  EXPECT_FALSE(fs::exists(root / "c.png"));

  // Fights that cannot be played fail the run, naming them; no made-up summary is printed.
  fs::create_directories(root / "empty-content");
  // The arguments are fine here and the fights themselves fail, so the code is 1 and not 2. No
  // seed is given, and the message shows that the fights were numbered from 1.
  const auto r = RunGame("--balance 2 --jobs 2 --content '" + (root / "empty-content").string() + "'", home);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("2 fights did not finish (seed 1, 2)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
