#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/launch/LaunchOptions.h"
#include "platform/Event.h"

namespace platform {
class Scene;
}

namespace app {

// Counts what a whole run does across scenes (kills, fights, the fighter played) and writes the
// one-line JSON summary a run ends with, headless or in the window.
class RunTally {
 public:
  // Starts hearing enemy deaths.
  void Start();
  // Once a frame, before it runs: a new scene with a fighter in it is a new fight.
  void NoteFrame();
  int kills() const { return kills_; }
  int fights() const { return fights_; }
  std::string Summary(const LaunchOptions& options, long frames, double wallSeconds) const {
    return SummaryJson(options, frames, wallSeconds).dump();
  }
  nlohmann::ordered_json SummaryJson(const LaunchOptions& options, long frames, double wallSeconds) const;

 private:
  int kills_ = 0;
  int fights_ = 0;
  std::string lastFighter_;  // the blueprint of the last fight's fighter
  const platform::Scene* lastScene_ = nullptr;
  platform::Subscription killCounter_;
};

}  // namespace app
