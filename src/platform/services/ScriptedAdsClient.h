#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services/AdsClient.h"

namespace platform {

// An ads service that plays a script, for tests: each Show answers with the next scripted
// outcome at once; with the script used up the video stays open until Answer() is called.
class ScriptedAdsClient : public AdsClient {
 public:
  struct Initialization {
    std::string gameId;
    bool testMode = false;
  };

  bool isInitialized() const override { return !initializations.empty(); }
  void Initialize(const std::string& gameId, bool testMode) override { initializations.push_back({gameId, testMode}); }
  void Show(const std::string& placementId, ShowCallback callback) override;

  void Script(ShowResult result) { script_.push_back(result); }
  bool hasOpenVideo() const { return static_cast<bool>(open_); }
  // Ends the open video with `result`; false when none is open.
  bool Answer(ShowResult result);

  std::vector<Initialization> initializations;
  std::vector<std::string> shownPlacements;

 private:
  std::deque<ShowResult> script_;
  ShowCallback open_;
};

}  // namespace platform
