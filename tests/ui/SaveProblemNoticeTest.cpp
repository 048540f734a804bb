/*
 * Damages saved records, lets the game set them aside, brings the main menu up and follows the
 * notice that reports them until it is dismissed. The damage must be in place before the menu
 * appears, since the notice is expected on its first page at once. For the layout checks the menu
 * is drawn into a recording painter that measures with real fonts, and the recorded lines are
 * compared with the rectangles of the panel and the menu's controls. The same walk is repeated for
 * several languages and screen sizes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingPainter.h"
#include "ShopFixture.h"
#include "app/desktop/SdlPainter.h"
#include "app/draw/UiRenderer.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/CryptoUtils.h"
#include "ui/SaveProblemNotice.h"

namespace game {
namespace {

using platform::KeyCode;
using platform::UiRect;

// Keeps every draw call, with text measured by the game's own fonts, so a message wraps into
// as many lines as the player sees.
class FontMeasuredPainter : public testing::RecordingPainter {
 public:
  // The fonts need a renderer, so a software renderer is made on a surface in memory and no window
  // is opened. If a step fails, the later ones are skipped and ready() stays false.
  FontMeasuredPainter(int w, int h) : RecordingPainter(w, h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) fonts_ = std::make_unique<app::SdlPainter>(renderer_, w, h);
  }
  // Released in the reverse order of creation. The font painter holds the renderer, so it is reset
  // by hand; left to the member's own destructor, it would go only after the renderer was
  // destroyed.
  ~FontMeasuredPainter() override {
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // The surface and the renderer are owned through raw pointers, and a copy would free them a
  // second time.
  FontMeasuredPainter(const FontMeasuredPainter&) = delete;
  FontMeasuredPainter& operator=(const FontMeasuredPainter&) = delete;

  // Has to be checked before any text is measured, because MeasureText dereferences fonts_.
  bool ready() const { return fonts_ != nullptr; }
  app::TextSize MeasureText(const std::string& text, float px, app::FontWeight weight) override {
    return fonts_->MeasureText(text, px, weight);
  }
  // Where a recorded text landed (the renderer draws each line top-aligned).
  UiRect Extent(const Call& call) {
    // The recorded point is an anchor that depends on the alignment. With x = 100 and a width of
    // 60, a centred text starts at 70, a right-aligned one at 40 and a left-aligned one at 100.
    const app::TextSize size = MeasureText(call.text, call.size, call.weight);
    float x = call.at.x;
    if (call.align.horizontal == app::HAlign::Center) x -= size.width / 2;
    if (call.align.horizontal == app::HAlign::Right) x -= size.width;
    return {x, call.at.y, size.width, size.height};
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<app::SdlPainter> fonts_;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one that
// ends at x = 10 and one that starts there give 10 < 10, which is false.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Allows half a pixel on each side, so that rounding in layout and font measurement does not count
// as leaving the rectangle.
bool Inside(const UiRect& inner, const UiRect& outer) {
  constexpr float kRounding = 0.5f;
  return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding && inner.xMax() <= outer.xMax() + kRounding &&
         inner.yMax() <= outer.yMax() + kRounding;
}
std::string Describe(const UiRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "×" +
         std::to_string(r.height);
}

// One language and screen size. The pages hold the expected page captions in order, and their
// number is also the number of dismissals the test makes.
struct NoticeScreen {
  const char* language;
  int width, height;
  const char* correctedOne;  // the one-value wording
  std::vector<const char*> pages;
};

class SaveNoticePanelTest : public testing::ShopUiTest {
 protected:
  static constexpr const char* kPanel = "MainMenu/SaveProblemNotice/Panel";
  static constexpr const char* kMessage = "MainMenu/SaveProblemNotice/Panel/Message";
  static constexpr const char* kDismiss = "MainMenu/SaveProblemNotice/Panel/DismissButton";

  // Four damaged records, each telling its own kind of message, and a save folder whose lock
  // cannot be taken: the longest texts the notice has.
  void DamageTheSaves() {
    // The defaults go in first, as writing them later would replace the damaged records.
    StoreDefaults();
    auto& store = platform::KeyValueStore::Default();
    // The JSON breaks off after its first value.
    store.Set("options", R"({"music":1,)");
    // This record decrypts and its JSON is complete, but 1e309 is beyond the largest double, about
    // 1.8e308.
    store.Set("inventory", CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"Points","itemCount":7777},)"
                                                      R"({"itemName":"items.gun","itemCount":1e309}]})"));
    store.Set("characters", "%%% unreadable");
    store.Set("streets", "%%% unreadable");  // the longest message of all
    // Reported straight to the notices, without a real lock being tried. With the four records
    // this makes the five pages the test expects.
    store.notices().ReportUnsaved(platform::StorageNotices::Unsaved::LockNotAFile);
    // Must come after the damage, which it is meant to find, and before BringUp, which shows the
    // result.
    GameSettingsCreator(items, characters, options).KeepDamagedRecordsAside();  // as the game's start does
  }
  UiRect Drawn(const std::string& path) { return platform::RectTransform::LayoutOf(At(path)).screen(); }

  // Draws the menu and checks the page where the player sees it: every line of the message
  // inside the panel, and the panel clear of the title and of every control of the menu.
  void ExpectAReadablePageBesideTheMenu(FontMeasuredPainter& painter) {
    app::UiRenderer::Draw(painter, scene());
    const UiRect panel = Drawn(kPanel);
    const UiRect message = Drawn(kMessage);
    const platform::Text& text = *At(kMessage).GetComponent<platform::Text>();
    // The font size is given in layout units and the painter works in screen pixels: a size of 24
    // at a scale of 0.5 is drawn at 12.
    const float px = text.fontSize * platform::RectTransform::LayoutOf(At(kMessage)).scale.y;
    // Wraps the message again with the same painter, size and width as the drawing, so each
    // resulting line must turn up word for word among the recorded texts.
    const auto lines = app::UiRenderer::WrapLines(painter, text.text, px, app::FontWeight::Regular, message.width);
    for (const std::string& line : lines) {
      const auto drawn = std::find_if(painter.calls.begin(), painter.calls.end(), [&](const auto& call) {
        return call.kind == "text" && call.text == line && call.size == px;
      });
      ASSERT_NE(drawn, painter.calls.end()) << "\"" << line << "\" is drawn";
      EXPECT_TRUE(Inside(painter.Extent(*drawn), message))
          << "\"" << line << "\" at " << Describe(painter.Extent(*drawn)) << " leaves the message's "
          << Describe(message);
    }
    // Guards the check itself: a message that fits on one line would say nothing about wrapping.
    EXPECT_GT(lines.size(), 1u) << "the message wraps: " << text.text;
    for (const char* other : {"MainMenu/Title", "MainMenu/Stripe", "MainMenu/Buttons/StartButton",
                              "MainMenu/Buttons/ShopButton", "MainMenu/Buttons/CharactersButton",
                              "MainMenu/Buttons/OptionsButton", "MainMenu/Status", "MainMenu/QuitButton"}) {
      EXPECT_FALSE(Overlap(panel, Drawn(other)))
          << "the notice " << Describe(panel) << " covers " << other << " " << Describe(Drawn(other));
    }
  }
};

class SaveNoticePanelScreensTest : public SaveNoticePanelTest, public ::testing::WithParamInterface<NoticeScreen> {};

// Read page by page with each way a player has: keys, the pad, a mouse click, a finger.
TEST_P(SaveNoticePanelScreensTest, EveryMessageIsReadBesideTheMenuAndItsButtonPutsItAway) {
  const NoticeScreen& c = GetParam();
  FontMeasuredPainter painter(c.width, c.height);
  ASSERT_TRUE(painter.ready()) << SDL_GetError();
  // Set before the menu comes up and equal to the painter's size, so that layout rectangles and
  // measured text share one coordinate system.
  platform::Canvas::SetScreenSize({static_cast<float>(c.width), static_cast<float>(c.height)});
  DamageTheSaves();
  BringUp(c.language);

  ASSERT_TRUE(Shown(kPanel));
  EXPECT_EQ(Focused(), "DismissButton") << "the menu's focus starts on the notice";
  const std::vector<std::function<void()>> dismissals = {
      [&] { Press(KeyCode::Return); },
      [&] { Press(KeyCode::JoystickButton0); },
      [&] { Click(Centre(kDismiss)); },
      [&] {
        // A tap is a press seen in one frame and a release seen in the next, hence a frame after
        // each.
        platform::Input::SetPointer(1, Centre(kDismiss), true);
        Frames(1);
        platform::Input::SetPointer(1, Centre(kDismiss), false);
        Frames(1);
      },
  };
  std::string read;
  for (std::size_t page = 0; page < c.pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Caption("MainMenu/SaveProblemNotice/Panel/Page"), c.pages[page]);
    ExpectAReadablePageBesideTheMenu(painter);
    // The texts are gathered over all pages, so the checks after the loop do not depend on which
    // message comes first.
    read += Caption(kMessage) + "\n";
    // The ways of dismissing take turns. With five pages and four ways, the last page has 4 % 4 =
    // 0 and uses Return again.
    dismissals[page % dismissals.size()]();
  }
  EXPECT_FALSE(Shown(kPanel)) << "the last button press puts the notice away";
  EXPECT_EQ(Focused(), "StartButton") << "and the focus goes on to Play";
  EXPECT_NE(read.find(c.correctedOne), std::string::npos) << read;
  // Only the start of each kept-aside name is looked for; what follows "damaged." is left open.
  for (const char* record :
       {"options.damaged.", "inventory.damaged.", "characters.damaged.", "streets.damaged.", "progress.lock"}) {
    EXPECT_NE(read.find(record), std::string::npos) << record << " was told: " << read;
  }

  // Put away, it stays away while the menu is up, and the menu is whole again.
  Advance(1.0f);
  EXPECT_FALSE(Shown(kPanel));
  Click(Centre("MainMenu/Buttons/ShopButton"));
  EXPECT_TRUE(Screen("ItemShop").activeSelf()) << "a click on the menu reaches its buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SaveNoticePanelScreensTest,
    ::testing::Values(
        NoticeScreen{"English", 1280, 720, "1 value was corrected", {"1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5"}},
        NoticeScreen{"Spanish", 1280, 720, "se corrigió 1 valor", {"1 de 5", "2 de 5", "3 de 5", "4 de 5", "5 de 5"}},
        NoticeScreen{"Spanish", 844, 390, "se corrigió 1 valor", {"1 de 5", "2 de 5", "3 de 5", "4 de 5", "5 de 5"}}),
    [](const auto& test) {
      // The size belongs in the name because Spanish occurs twice and gtest needs unique names:
      // Spanish1280x720 and Spanish844x390.
      return std::string(test.param.language) + std::to_string(test.param.width) + "x" +
             std::to_string(test.param.height);
    });

// More than one value corrected keeps the plural; a notice that says one thing has no page number.
TEST_F(SaveNoticePanelTest, ASingleMessageHasNoPageNumberAndCountsOfManyStayPlural) {
  StoreDefaults();
  // The report is filed directly, so no record has to be damaged. Its last number is the count of
  // corrected values, which the message repeats as "3 values were corrected".
  platform::KeyValueStore::Default().notices().ReportKeptAside({"options", "options.damaged.T", false, 0, 0, 3});
  BringUp("English");
  EXPECT_EQ(Caption(kMessage),
            "Your saved sound options were damaged: 3 values were corrected. The original is kept as "
            "options.damaged.T (Options → Restore).");
  EXPECT_EQ(Caption("MainMenu/SaveProblemNotice/Panel/Page"), "");
  EXPECT_EQ(Caption("MainMenu/SaveProblemNotice/Panel/DismissButton/Label"), "OK");
}

}  // namespace
}  // namespace game
