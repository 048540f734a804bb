/*
 * Tests splitting a balance run into parts and joining them again. The arithmetic of the parts is
 * checked directly; the rest starts the real game, first to play the parts and then to merge their
 * output files. The central rule is that merged parts give byte for byte the output of one
 * undivided run, whatever order the files come in. Parts that do not add up to one whole run must
 * be refused with a reason and no summary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../GameProcess.h"
#include "app/balance/BalanceShard.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

// Each part has to begin at the seed where the one before it ended, which rules out gaps and
// overlaps together. EndSeed is therefore one past the last seed: for 7 fights from seed 5 the
// last part ends at 12.
TEST(BalanceShardTest, TheKPartsCoverEverySeedOnceInOrder) {
  for (const int fights : {1, 7, 200}) {
    for (const int parts : {1, 3, 4, 7}) {
      // More parts than fights is refused on the command line, so such a split is not asked for
      // here.
      if (parts > fights) continue;
      unsigned next = 5;
      for (int i = 1; i <= parts; ++i) {
        const app::BalanceShard shard{i, parts};
        EXPECT_EQ(shard.BeginSeed(5, fights), next) << shard.Name() << " of " << fights;
        next = shard.EndSeed(5, fights);
      }
      EXPECT_EQ(next, 5u + static_cast<unsigned>(fights));
    }
  }
  std::string error;
  // Parts count from 1, so 0/4 is wrong and 4/4 is the last one allowed. Trailing characters, as
  // in 1/4x, are refused and not ignored.
  for (const char* bad : {"", "3", "0/4", "5/4", "2/0", "a/b", "1/4x", "-1/4", "1//4"}) {
    EXPECT_FALSE(app::BalanceShard::Parse(bad, error)) << bad;
    EXPECT_NE(error.find("--shard takes I/K"), std::string::npos) << bad;
  }
  const auto ok = app::BalanceShard::Parse("4/4", error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Name(), "4/4");
}

// Keeps part files and charts in root and the game's homes in a folder below it, so that home can
// be checked for stray files.
class BalanceMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(testing::TempDir()) / ("balance-merge-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(home = root / "home");
  }
  void TearDown() override { fs::remove_all(root); }
  // Puts the path in single quotes because it goes into a shell command, where a space in the
  // temporary folder's name would split it.
  std::string Path(const std::string& name) const { return "'" + (root / name).string() + "'"; }
  fs::path root, home;
};

// Four parts played at once by GNU parallel, as over hosts, then merged: the very line one run
// of all the fights prints, and the same chart.
TEST_F(BalanceMergeTest, FourShardsRunByParallelMergeIntoTheSingleRunsLine) {
  // Both the whole run and the shards use this text, because the same seeds and settings are what
  // make the results comparable.
  const std::string run = "--balance 8 --jobs 2 --seed 3 --difficulty hard --bot-skill novice";
  const auto whole = RunGame(run + " --chart " + Path("whole.png"), home);
  ASSERT_EQ(whole.exitCode, 0) << whole.err;

  const std::string game = "'" + testing_support::Game().string() + "'";
  // The quoted '>' passes through the first shell as plain text, and parallel then does the
  // redirection separately for each job. It replaces {} by the part number in both places, so part
  // 2 runs with --shard 2/4 and writes part-2.txt.
  const auto shards = testing_support::RunShell(
      // parallel keeps its own files in PARALLEL_HOME (else in $HOME), out of the player's homes.
      "PARALLEL_HOME=" + Path("parallel") + " parallel --will-cite --jobs 4 " + game + " " + run +
          " --shard {}/4 '>' " + Path("part-{}.txt") + " ::: 1 2 3 4",
      home);
  ASSERT_EQ(shards.exitCode, 0) << shards.err;
  for (int i = 1; i <= 4; ++i) {
    std::ifstream part(root / ("part-" + std::to_string(i) + ".txt"));
    std::string header;
    ASSERT_TRUE(std::getline(part, header)) << "part " << i << " printed nothing: " << shards.err;
    // Each part starts with a header line that says which part it is; the merge depends on it.
    EXPECT_EQ(nlohmann::json::parse(header)["balanceShard"], std::to_string(i) + "/4");
  }
  // In any order, and from one file holding two parts as well as from one file each.
  std::ofstream(root / "parts-3-and-1.txt")
      << testing_support::Slurp(root / "part-3.txt") << testing_support::Slurp(root / "part-1.txt");
  // The parts arrive as 4, 3, 1, 2, so neither the order of the files nor that inside a file may
  // matter.
  const auto merged = RunGame("--balance-merge " + Path("part-4.txt") + " " + Path("parts-3-and-1.txt") + " " +
                                  Path("part-2.txt") + " --chart " + Path("merged.png"),
                              home);
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  // Compared as text, so a median or interval worked out from partial results would show up at
  // once.
  EXPECT_EQ(merged.out, whole.out);
  EXPECT_EQ(testing_support::Slurp(root / "merged.png"), testing_support::Slurp(root / "whole.png"));
  EXPECT_TRUE(fs::is_empty(home)) << "no save, settings or analytics file anywhere in the player's homes";
}

TEST_F(BalanceMergeTest, PartsThatDoNotMakeOneWholeRunAreRefusedNamingWhy) {
  // Both headers describe one run of two fights from seed 1, so part 1 holds seed 1 and part 2
  // holds seed 2. The cases below each break that in one way.
  const std::string header1 =
      R"({"balanceShard":"1/2","fights":2,"firstSeed":1,"difficulty":"easy","botSkill":"novice"})";
  const std::string header2 =
      R"({"balanceShard":"2/2","fights":2,"firstSeed":1,"difficulty":"easy","botSkill":"novice"})";
  // Makes one fight's line. The difficulty can be changed to get a fight that does not match its
  // header.
  const auto fight = [](int seed, const char* difficulty = "easy") {
    return std::string(R"({"seed":)") + std::to_string(seed) + R"(,"difficulty":")" + difficulty +
           R"(","botSkill":"novice","wavesCleared":1,"wavesTotal":6,"gameSeconds":50.5,"kills":9})";
  };
  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"one-part", header1 + "\n" + fight(1) + "\n", "part 2/2 of the run is missing"},
      {"twice", header1 + "\n" + fight(1) + "\n" + header1 + "\n", "part 1/2 is there twice"},
      {"lost-fight", header1 + "\n" + fight(1) + "\n" + header2 + "\n",
       "1 of the run's 2 fights are missing (the first: seed 2)"},
      {"seed-twice", header1 + "\n" + fight(1) + "\n" + header2 + "\n" + fight(1) + "\n",
       "line 4: seed 1 is there twice"},
      {"stray-seed", header1 + "\n" + fight(9) + "\n", "line 2: seed 9 is not one of the run's"},
      {"other-run",
       header1 + "\n" + R"({"balanceShard":"2/2","fights":2,"firstSeed":1,"difficulty":"hard","botSkill":"novice"})",
       "line 2: part 2/2 belongs to another run"},
      {"other-difficulty", header1 + "\n" + fight(1, "hard") + "\n", "line 2: a fight played at another difficulty"},
      {"no-header", fight(1) + "\n", "line 1: a fight's summary before any shard header"},
      {"summary-line", R"({"fights":2,"difficulty":"easy","botSkill":"novice","clearedWave":[0.5],"clearedAll":0})",
       "line 1: neither a shard header nor a fight's summary"},
      {"bad-header", R"({"balanceShard":"3/2","fights":2})", "line 1: a shard header without"},
      {"empty", "\n", "no shard header in the files"},
  };
  for (const Case& c : cases) {
    std::ofstream(root / c.name) << c.text;
    const auto r = RunGame("--balance-merge " + Path(c.name), home);
    EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << " said: " << r.err;
    EXPECT_EQ(r.out, "") << c.name;
  }
  const auto missing = RunGame("--balance-merge " + Path("no-such-file"), home);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read the shard output"), std::string::npos) << missing.err;

  // These are refused from the arguments alone. A shard cannot draw the chart because it has just
  // part of the fights, so the message sends the user to the merge.
  const std::pair<const char*, const char*> badArgs[] = {
      {"--balance 4 --shard 0/4", "--shard takes I/K"},
      {"--balance 4 --shard 5/4", "--shard takes I/K"},
      {"--balance 2 --shard 1/3", "into more parts than fights"},
      {"--shard 1/2", "needs a balance run"},
      {"--balance 4 --shard 1/2 --chart c.png", "give it to --balance-merge"},
      {"--balance-merge", "needs the files"},
      {"--balance 2 --balance-merge x.txt", "cannot be combined with --balance"},
  };
  for (const auto& [args, message] : badArgs) {
    const auto r = RunGame(args, home);
    // As with bad files, the exit code is 2 and standard output stays empty, so a script cannot
    // mistake a refusal for a summary.
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << args << " said: " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

}  // namespace
