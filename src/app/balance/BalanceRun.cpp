/*
 * Measures game balance by playing many bot fights, each in a process of its own, and condensing
 * them into a summary. Run reads saved curves, then merges shard outputs or plays new fights
 * through PlayFights, and may draw all curves in one chart. PlayFights builds one command per
 * seed, runs them in a ProcessPool and picks the fight's result out of each worker's output.
 * Results go to stdout, and progress and errors to stderr, so the output can be saved and read
 * back.
 */
#include "app/balance/BalanceRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/balance/BalanceMerge.h"
#include "app/balance/ProcessPool.h"
#include "app/balance/SurvivalChart.h"
#include "app/bot/BotSkill.h"
#include "progress/Difficulty.h"

namespace app {
namespace {

// Only for the command shown to the user: in a shell, /proc/self/exe would mean the shell itself,
// so the link is resolved to a real path. If that fails, the link is shown as it is.
std::string SelfExecutable() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/proc/self/exe") : self.string();
}

// The last line of a worker's output that is a fight summary, and that line.
std::optional<FightResult> LastSummary(const std::string& output, std::string& line) {
  std::size_t end = output.size();
  while (end > 0) {
    // Walks back line by line. For "log\n{...}\n" the first pass sees the empty text after the
    // last newline, the second "{...}". The loop's end > 0 keeps end - 1 from wrapping round.
    const std::size_t start = output.rfind('\n', end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    line = output.substr(from, end - from);
    if (auto r = FightResult::FromSummary(line)) return r;
    if (start == std::string::npos) break;
    end = start;
  }
  return std::nullopt;
}

}  // namespace

// Builds the full command line of one worker. A fight is fixed by its seed and the options handed
// on here, so an option that should affect the fights has to be added to this list.
std::vector<std::string> BalanceRun::FightCommand(const LaunchOptions& options, unsigned seed) {
  // The running program itself, even when its file has been rebuilt meanwhile.
  std::vector<std::string> argv{"/proc/self/exe",
                                "--headless",
                                "--autoplay",
                                "--private-store",
                                "--stop-at-fight-end",
                                "--scene",
                                kFightScene,
                                "--seconds",
                                std::to_string(static_cast<int>(kFightCapSeconds)),
                                "--seed",
                                std::to_string(seed),
                                "--difficulty",
                                game::DifficultyName(options.difficulty.value_or(game::Difficulty::Normal)),
                                "--bot-skill",
                                BotSkillName(options.botSkill)};
  if (!options.street.empty()) {
    argv.push_back("--street");
    argv.push_back(options.street);
  }
  if (!options.contentDir.empty()) {
    argv.push_back("--content");
    argv.push_back(options.contentDir);
  }
  return argv;
}

// Plays this process's share of the run, the whole of it when no shard is given. On success,
// summary holds the fights in seed order, while lines keeps the workers' summary lines in the
// order they finished. Returns false if even one fight failed, and then summary is left untouched.
bool BalanceRun::PlayFights(const LaunchOptions& options, BalanceSummary& summary, std::vector<std::string>& lines) {
  const BalanceShard whole;
  const BalanceShard& part = options.shard ? *options.shard : whole;
  // Both ends are worked out from the first seed and fight count of the whole run, not of this
  // part; the end seed itself is not played.
  const unsigned first = part.BeginSeed(options.seed.value_or(kDefaultFirstSeed), options.balanceFights);
  const unsigned end = part.EndSeed(options.seed.value_or(kDefaultFirstSeed), options.balanceFights);
  std::vector<std::vector<std::string>> commands;
  for (unsigned seed = first; seed < end; ++seed) commands.push_back(FightCommand(options, seed));
  // hardware_concurrency may return 0 when the count is unknown, so at least one core is assumed.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // No more workers than fights: 3 fights on 8 cores run 3 at once. --jobs replaces the core count
  // when it is above 0.
  const int width = std::min(static_cast<int>(commands.size()), options.jobs > 0 ? options.jobs : cores);
  const bool terminal = isatty(STDERR_FILENO);
  std::vector<FightResult> results;
  std::vector<unsigned> failed;
  ProcessPool(width).RunAll(commands, [&](const ProcessPool::Finished& done) {
    // Commands were added in seed order, so the index gives the seed back even though workers
    // finish in any order.
    const unsigned seed = first + static_cast<unsigned>(done.index);
    std::string line;
    // A worker has to exit with 0 and also print a summary; otherwise its seed counts as failed.
    const auto result = done.exitCode == 0 ? LastSummary(done.output, line) : std::nullopt;
    if (result) {
      // The workers' own logs are not kept: a stall is told here, with all it saw.
      if (result->stalled) std::fprintf(stderr, "rumblerow: %s\n", result->stallReport.c_str());
      results.push_back(*result);
      lines.push_back(line);
    } else {
      failed.push_back(seed);
    }
    const std::size_t count = results.size() + failed.size();
    // On a terminal one line counts up in place; into a log, a line every tenth of the run.
    const bool tenth = count * 10 / commands.size() != (count - 1) * 10 / commands.size();
    // With 30 fights, the third gives 30 / 30 = 1 against 20 / 30 = 0 before it and prints a line;
    // the fourth gives 1 both times and prints none. The last fight always prints.
    if (terminal || tenth) {
      std::fprintf(stderr, "%sbalance: %zu/%zu fights done, %d at once%s", terminal ? "\r" : "", count, commands.size(),
                   width, terminal && count < commands.size() ? "" : "\n");
      std::fflush(stderr);
    }
  });
  if (!failed.empty()) {
    std::sort(failed.begin(), failed.end());  // they end in any order
    std::string seeds;
    for (unsigned s : failed) seeds += (seeds.empty() ? "" : ", ") + std::to_string(s);
    // Any failed seed will do for the retry hint; the lowest is taken. The loop below starts at 1
    // because the program's own path replaces the first argument.
    const auto command = FightCommand(options, failed.front());
    std::string retry = SelfExecutable();
    for (std::size_t i = 1; i < command.size(); ++i) retry += " " + command[i];
    std::fprintf(stderr, "rumblerow: %zu fight%s did not finish (seed %s); to see why, run one alone: %s\n",
                 failed.size(), failed.size() == 1 ? "" : "s", seeds.c_str(), retry.c_str());
    return false;
  }
  // They end in any order; a merged run lists them by seed too.
  std::sort(results.begin(), results.end(), [](const FightResult& a, const FightResult& b) { return a.seed < b.seed; });
  summary =
      BalanceSummary::FromFights(results, game::DifficultyName(options.difficulty.value_or(game::Difficulty::Normal)),
                                 BotSkillName(options.botSkill));
  return true;
}

// Reads saved summaries, one JSON line each, and appends them to curves. The first bad file or
// line ends the reading with a message; curves already added stay in the list.
bool BalanceRun::ReadCurves(const std::vector<std::string>& files,
                            std::vector<std::pair<std::string, BalanceSummary>>& curves) {
  for (const auto& file : files) {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "rumblerow: cannot read the balance summaries in '%s'\n", file.c_str());
      return false;
    }
    const std::string stem = std::filesystem::path(file).stem().string();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      std::string error;
      auto summary = BalanceSummary::FromJsonLine(line, error);
      if (!summary) {
        std::fprintf(stderr, "rumblerow: %s: line %d: %s\n", file.c_str(), number, error.c_str());
        return false;
      }
      // The file's stem goes in front of the label, so that equal settings saved in different
      // files can be told apart in the chart.
      curves.emplace_back(stem + ": " + summary->Label(), *summary);
    }
  }
  return true;
}

// Prints the header and then the fights, the order BalanceMerge needs. The header carries the
// whole run's fight count and first seed, which have to be equal in all parts. options.shard must
// be set.
int BalanceRun::PrintShard(const LaunchOptions& options, const BalanceSummary& summary,
                           const std::vector<std::string>& lines) {
  std::printf("%s\n",
              BalanceShard::HeaderLine(*options.shard, options.balanceFights, options.seed.value_or(kDefaultFirstSeed),
                                       summary.difficulty, summary.botSkill)
                  .c_str());
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return 0;
}

// Returns 2 for input that cannot be used and 1 when the fights or the chart fail. The content
// folder is checked here once, before any worker is started with it.
int BalanceRun::Run(const LaunchOptions& options) {
  std::error_code ec;
  if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec)) {
    std::fprintf(stderr, "rumblerow: the content folder '%s' does not exist\n", options.contentDir.c_str());
    return 2;
  }
  std::vector<std::pair<std::string, BalanceSummary>> curves;
  // Read before any fight is played, so a bad curve file is reported at once and not after a long
  // run.
  if (!ReadCurves(options.chartCurves, curves)) return 2;
  // Merging takes precedence: with files to merge, no fights are played even if a number was
  // given.
  if (!options.mergeFiles.empty()) {
    std::string error;
    const auto merged = BalanceMerge::FromFiles(options.mergeFiles, error);
    if (!merged) {
      std::fprintf(stderr, "rumblerow: cannot merge the balance run: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", merged->ToJsonLine().c_str());
    std::fflush(stdout);
    curves.emplace_back(merged->Label(), *merged);
  } else if (options.balanceFights > 0) {
    BalanceSummary summary;
    std::vector<std::string> lines;
    if (!PlayFights(options, summary, lines)) return 1;
    // A shard ends here without a chart, since its fights are only part of a curve.
    if (options.shard) return PrintShard(options, summary, lines);
    std::printf("%s\n", summary.ToJsonLine().c_str());
    std::fflush(stdout);
    curves.emplace_back(summary.Label(), summary);
  }
  if (options.chartFile.empty()) return 0;
  // Curves from files come first in the chart, then the one merged or played now. With neither of
  // those, the chart is drawn from the files alone.
  std::string error;
  if (!SurvivalChart::Write(options.chartFile, curves, error)) {
    std::fprintf(stderr, "rumblerow: cannot draw the chart '%s': %s\n", options.chartFile.c_str(), error.c_str());
    return 1;
  }
  std::fprintf(stderr, "wrote the survival chart %s (%zu curve%s)\n", options.chartFile.c_str(), curves.size(),
               curves.size() == 1 ? "" : "s");
  return 0;
}

}  // namespace app
