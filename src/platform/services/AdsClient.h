#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What the ads service reports once a rewarded video is over.
enum class ShowResult { FAILED = 0, SKIPPED = 1, FINISHED = 2 };

const char* ShowResultName(ShowResult result);

// The rewarded-video ads service as the game sees it. The outcome callback always runs on the
// game loop's thread, either inside Show (a video that cannot start) or from a later frame.
class AdsClient {
 public:
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~AdsClient() = default;
  virtual bool isInitialized() const = 0;
  // The first initialisation of a run wins; later ones are ignored.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual void Show(const std::string& placementId, ShowCallback callback) = 0;

  // The shared client: the offline client configured from the build settings unless one was set.
  static AdsClient& Shared();
  static void SetShared(std::unique_ptr<AdsClient> client);
  static void ResetShared();
};

}  // namespace platform
