/*
 * Runs the ads service without a network by opening an AdVideoOverlay in the active scene.
 * Settings come from the build content and then the environment, and Initialize fixes the mode and
 * checks the game id once. Show tests its preconditions in turn and either answers FAILED at once
 * through Fail or hands the callback to the overlay, which answers later. The client keeps just a
 * weak reference to that overlay, so overlay() checks whether the video is still live.
 */
#include "platform/services/OfflineAdsClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdVideoOverlay.h"

namespace platform {
namespace {

// Anything but a clear yes or no is reported and ignored.
void ApplyFailSwitch(const char* value, bool& forceFailure) {
  std::string v = value;
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (v == "1" || v == "true" || v == "yes") {
    forceFailure = true;
  } else if (v == "0" || v == "false" || v == "no" || v.empty()) {
    // An empty value counts as no, so a variable that is set but empty clears a failure switch
    // from the content file.
    forceFailure = false;
  } else {
    Log::Warning(std::string("Ads: ") + OfflineAdsClient::kFailEnv + " must be 1 or 0; ignored");
  }
}

}  // namespace

// Each setting is checked on its own: a bad one leaves its default while the others still apply.
OfflineAdsClient::Settings OfflineAdsClient::SettingsFromBuild() {
  Settings s;
  if (auto json = Resources::LoadJson("BuildSettings"); json && json->is_object()) {
    if (auto it = json->find("adsVideoSeconds"); it != json->end()) {
      // The type test comes first because get on a non-number would throw. 120 is accepted; 0 and
      // 121 keep the default of 5 seconds.
      const bool ok = it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= kMaxVideoSeconds;
      if (ok) {
        s.videoSeconds = it->get<float>();
      } else {
        Log::Warning("BuildSettings: adsVideoSeconds must be a number of seconds above 0 and at most 120; using " +
                     std::to_string(static_cast<int>(s.videoSeconds)));
      }
    }
    if (auto it = json->find("adsForceFailure"); it != json->end()) {
      if (it->is_boolean()) {
        s.forceFailure = it->get<bool>();
      } else {
        Log::Warning("BuildSettings: adsForceFailure must be true or false; ignored");
      }
    }
    if (auto it = json->find("adsPlacements"); it != json->end()) {
      // One entry that is not a text rejects the whole list. An empty list passes and, like a
      // missing one, restricts nothing.
      const bool ok =
          it->is_array() && std::all_of(it->begin(), it->end(), [](const auto& p) { return p.is_string(); });
      if (ok) {
        for (const auto& p : *it) s.placements.push_back(p.template get<std::string>());
      } else {
        Log::Warning("BuildSettings: adsPlacements must be a list of texts; every placement is accepted");
      }
    }
  }
  // Read last so that the environment overrides the content file.
  if (const char* fail = std::getenv(kFailEnv)) ApplyFailSwitch(fail, s.forceFailure);
  return s;
}

bool OfflineAdsClient::IsValidGameId(const std::string& gameId) {
  return gameId.size() == 7 &&
         std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

OfflineAdsClient::OfflineAdsClient() = default;
OfflineAdsClient::OfflineAdsClient(Settings settings) : settings_(std::move(settings)) {}

void OfflineAdsClient::Initialize(const std::string& gameId, bool testMode) {
  // A first call with a bad id counts too: later calls are ignored and Show keeps failing.
  if (initialized_) return;  // once per run: whoever asks first decides the mode
  initialized_ = true;
  testMode_ = testMode;
  gameIdValid_ = IsValidGameId(gameId);
  // The identifier belongs to the build: say whether it is usable, never what it is.
  if (gameIdValid_) {
    Log::Info(std::string("Ads: offline video service ready") + (testMode ? " (test mode)" : ""));
  } else {
    Log::Warning("Ads: the game id is not 7 decimal digits; no video can be shown");
  }
}

bool OfflineAdsClient::isShowing() const { return overlay() != nullptr; }

// A reported overlay counts as gone even while its object exists, which lets a result callback
// start the next video.
AdVideoOverlay* OfflineAdsClient::overlay() const {
  AdVideoOverlay* o = overlay_.get();
  return o && !o->reported() && !o->gameObject().destroyed() ? o : nullptr;
}

// An empty id is refused even when the list is empty and accepts anything else.
bool OfflineAdsClient::KnowsPlacement(const std::string& placementId) const {
  if (placementId.empty()) return false;
  if (settings_.placements.empty()) return true;
  return std::find(settings_.placements.begin(), settings_.placements.end(), placementId) != settings_.placements.end();
}

// Runs the callback before Show returns, so callers must be ready for the answer inside their own
// call.
void OfflineAdsClient::Fail(const ShowCallback& callback, const std::string& why) const {
  Log::Warning("Ads: " + why);
  if (callback) callback(ShowResult::FAILED);
}

void OfflineAdsClient::Show(const std::string& placementId, ShowCallback callback) {
  if (!initialized_) return Fail(callback, "a video was asked for before the service was initialised");
  if (!gameIdValid_) return Fail(callback, "no video without a valid game id");
  if (!KnowsPlacement(placementId)) return Fail(callback, "unknown placement \"" + placementId + "\"");
  if (settings_.forceFailure) return Fail(callback, "video failure forced by the settings");
  if (isShowing()) return Fail(callback, "a video is already showing");
  Scene* scene = SceneManager::ActiveScene();
  if (!scene) return Fail(callback, "no scene to show the video in");
  // The callback is moved only here, since the failing paths above still need it.
  overlay_ = &AdVideoOverlay::Open(*scene, settings_.videoSeconds, testMode_, std::move(callback));
}

}  // namespace platform
