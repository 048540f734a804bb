/*
 * Shows a countdown over the running scene and turns the player's answer into one ShowResult for
 * the caller. Open creates the canvas, sets the times, builds the widgets and draws the first
 * state; Update then counts down each frame until End swaps Skip for Close. Both buttons lead to
 * Report, which removes the overlay and runs the callback. ended_ decides which of the two answers
 * counts, and reported_ keeps a second one from getting through.
 */
#include "platform/services/AdVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTexts.h"

namespace platform {
namespace {

Color Hex(const char* text) {
  Color c;
  Color::FromHex(text, c);
  return c;
}

// A child placed by its centre's offset from the parent's centre, in reference pixels.
GameObject& Element(Scene& scene, GameObject& parent, const char* name, Vector2 centre, Vector2 size) {
  GameObject& go = scene.CreateGameObject(name, &parent.transform());
  go.SetLayer(Layers::UI);
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0.5f);
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return go;
}

Text& Label(GameObject& go, const std::string& text, float size, const char* color, bool bold) {
  auto& label = go.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = Text::Alignment::MiddleCenter;
  label.color = Hex(color);
  label.bold = bold;
  return label;
}

// Skip and Close are both made at this one spot, so just one may be active at a time. In the 720 x
// 440 panel the button spans x 120 to 320 and y 128 to 192, clear of the screen area, which ends
// at y 100.
Button& MakeButton(Scene& scene, GameObject& parent, const char* name, const std::string& caption, const char* color) {
  GameObject& go = Element(scene, parent, name, {220.0f, 160.0f}, {200.0f, 64.0f});
  auto& face = go.AddComponent<Image>();  // before the button: it becomes the button's graphic
  face.shape = Image::Shape::Rounded;
  face.color = Hex(color);
  face.outlineColor = Hex("#FFFFFF80");
  face.outlineWidth = 2.0f;
  auto& button = go.AddComponent<Button>();
  button.backKey = true;
  GameObject& text = scene.CreateGameObject("Label", &go.transform());
  text.SetLayer(Layers::UI);
  text.AddComponent<RectTransform>().Stretch();
  Label(text, caption, 28.0f, "#FFFFFF", true);
  return button;
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Open(Scene& scene, float seconds, bool testMode, Done done) {
  GameObject& root = scene.CreateGameObject(kObjectName);
  root.SetLayer(Layers::UI);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& overlay = root.AddComponent<AdVideoOverlay>();
  // Zero, a negative value and NaN all fail the comparison and become 0; the overlay still opens,
  // and its first Update ends the countdown.
  overlay.duration_ = seconds > 0.0f ? seconds : 0.0f;
  overlay.remaining_ = overlay.duration_;
  overlay.done_ = std::move(done);
  overlay.Build(testMode);
  overlay.Refresh();
  // Paired with EventSystem::Closed in Report; by now Build has made the buttons.
  EventSystem::Opened(root);
  Log::Info("Ads: showing a rewarded video of " + std::to_string(static_cast<int>(std::ceil(overlay.duration_))) +
            " seconds");
  return overlay;
}

void AdVideoOverlay::Build(bool testMode) {
  Scene& s = scene();
  // A full-screen backdrop: the game below takes no pointer while the video plays.
  GameObject& backdrop = s.CreateGameObject("Backdrop", &transform());
  backdrop.SetLayer(Layers::UI);
  backdrop.AddComponent<RectTransform>().Stretch();
  backdrop.AddComponent<Image>().color = Hex("#000000D8");

  GameObject& panel = Element(s, backdrop, "Panel", {0.0f, 0.0f}, {720.0f, 440.0f});
  auto& panelImage = panel.AddComponent<Image>();
  panelImage.shape = Image::Shape::Rounded;
  panelImage.cornerRadius = 18.0f;
  panelImage.color = Hex("#141A24");
  panelImage.outlineColor = Hex("#FF8F00");
  panelImage.outlineWidth = 2.0f;

  Label(Element(s, panel, "Title", {0.0f, -180.0f}, {640.0f, 50.0f}), UiTexts::Get("ads.video.title", "Video"), 40.0f,
        "#FF8F00", true);
  if (testMode) {
    Label(Element(s, panel, "TestMode", {0.0f, -142.0f}, {640.0f, 26.0f}),
          UiTexts::Get("ads.video.testmode", "test mode"), 20.0f, "#90A4AE", false);
  }

  GameObject& screen = Element(s, panel, "Screen", {0.0f, -10.0f}, {640.0f, 220.0f});
  auto& screenImage = screen.AddComponent<Image>();
  screenImage.color = Hex("#05070A");
  screenImage.outlineColor = Hex("#3A4A63");
  screenImage.outlineWidth = 2.0f;
  secondsText_ =
      &Label(Element(s, screen, "SecondsLeft", {0.0f, -10.0f}, {400.0f, 140.0f}), "", 110.0f, "#FFFFFF", true);

  GameObject& bar = Element(s, screen, "Progress", {0.0f, 96.0f}, {600.0f, 12.0f});
  bar.AddComponent<Image>().color = Hex("#263247");
  GameObject& fill = s.CreateGameObject("Fill", &bar.transform());
  fill.SetLayer(Layers::UI);
  fill.AddComponent<RectTransform>().Stretch();
  progressFill_ = &fill.AddComponent<Image>();
  progressFill_->color = Hex("#FF8F00");
  progressFill_->raycastTarget = false;

  skipButton_ = &MakeButton(s, panel, "SkipButton", UiTexts::Get("ads.video.skip", "Skip"), "#37474F");
  closeButton_ = &MakeButton(s, panel, "CloseButton", UiTexts::Get("ads.video.close", "Close"), "#2E7D32");
  closeButton_->gameObject().SetActive(false);
  skipClicked_ = skipButton_->AddListener([this] { Skip(); });
  closeClicked_ = closeButton_->AddListener([this] { Close(); });
}

void AdVideoOverlay::Update() {
  // Stops the clock after the end or an answer, so End runs once and a skipped overlay cannot go
  // on to offer Close.
  if (ended_ || reported_) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0f) {
    // Clamped before Refresh: an overshoot to -0.5 of 5 seconds would otherwise give a fill of
    // 1.1.
    remaining_ = 0.0f;
    End();
  }
  Refresh();
}

// Rounds the seconds up, so the label reaches 0 only when the countdown is over. With 3.2 of 5
// seconds left it shows 4 and the bar is filled to 0.36. A zero duration shows a full bar instead
// of dividing by zero.
void AdVideoOverlay::Refresh() {
  if (secondsText_) secondsText_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
  if (progressFill_) progressFill_->SetFillAmount(duration_ > 0.0f ? 1.0f - remaining_ / duration_ : 1.0f);
}

// Reports nothing yet: the result waits for the player to press Close.
void AdVideoOverlay::End() {
  ended_ = true;
  skipButton_->gameObject().SetActive(false);
  closeButton_->gameObject().SetActive(true);
}

// Does nothing once the countdown is over, so a video watched to the end cannot be reported as
// SKIPPED.
void AdVideoOverlay::Skip() {
  if (!ended_) Report(ShowResult::SKIPPED);
}

void AdVideoOverlay::Close() {
  if (ended_) Report(ShowResult::FINISHED);
}

void AdVideoOverlay::Report(ShowResult result) {
  if (reported_) return;
  // Set before Destroy because OnDestroy reads it and would otherwise log the video as cut short.
  reported_ = true;
  EventSystem::Closed(gameObject());
  scene().Destroy(&gameObject());
  Log::Info(std::string("Ads: rewarded video ") + ShowResultName(result));
  // Moved out first: the callback may start another video.
  Done done = std::move(done_);
  if (done) done(result);
}

// Stays silent after a normal Report. Otherwise the outcome is dropped without calling done_, and
// setting reported_ makes a late Skip, Close or Update do nothing.
void AdVideoOverlay::OnDestroy() {
  // Torn down with its scene before the player answered: there is nobody left to reward.
  if (!reported_) Log::Warning("Ads: the rewarded video was closed with its scene before it ended");
  reported_ = true;
}

}  // namespace platform
