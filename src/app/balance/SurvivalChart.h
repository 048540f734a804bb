#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/balance/BalanceSummary.h"

namespace app {

class Painter;

// The balance runs' survival curves as a picture: the share of fights still going at the start
// of each wave, and the share that cleared them all; one line per run, with a legend.
class SurvivalChart {
 public:
  using Curves = std::vector<std::pair<std::string, BalanceSummary>>;  // legend label, run

  // Writes a 1280×720 PNG; false with |error| set when it cannot.
  static bool Write(const std::string& file, const Curves& curves, std::string& error);
  static void Draw(Painter& painter, const Curves& curves);
};

}  // namespace app
