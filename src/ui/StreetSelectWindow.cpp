/*
 * Builds the row of street cards, slides it and starts the fight on the chosen street. ShowStreets
 * rebuilds everything: old cards go, a Face is gathered for each shipped street with stage data
 * and each player street found, AddCard turns each into a card, and one open card gets the focus.
 * After that Update turns focus changes into slide_, which the arrows change too and ShowSlide
 * applies to the row. While the window is enabled, a finished file pick leads back into
 * ShowStreets. Pick stores the street in GlobalGameSettings before it loads the fight scene.
 */
#include "ui/StreetSelectWindow.h"

#include <algorithm>
#include <cmath>

#include "enemies/PlayerStreets.h"
#include "enemies/StageData.h"
#include "enemies/StreetList.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progress/GlobalGameSettings.h"
#include "progress/StreetProgress.h"
#include "ui/LanguajeManager.h"
#include "ui/StreetNames.h"
#include "ui/TextFormat.h"
#include "ui/UISceneLoader.h"

namespace game {

namespace {

// "Waves.json: at /waves/0/enemyPrefabs/0: no blueprint ..." reads on a card as "Waves.json: no
// blueprint ...". What its lines cannot hold ends in "…" there; the log keeps the whole problem.
std::string CardProblem(std::string problem) {
  if (const auto at = problem.find(": at /"); at != std::string::npos) {
    // The search starts six characters on, past the marker ": at /", so it finds the colon that
    // ends the path. That colon stays as the separator: in the example above "Waves.json" is
    // followed directly by ": no blueprint". Without a second colon the text is left as it is.
    if (const auto end = problem.find(": ", at + 6); end != std::string::npos) problem.erase(at, end - at);
  }
  return problem;
}

}  // namespace

StreetSelectWindow::StreetSelectWindow() {
  Expose("ShowStreets", [this] { ShowStreets(); });
  Expose("SlideCardsBack", [this] { SlideCards(-1); });
  Expose("SlideCardsOn", [this] { SlideCards(1); });
  Expose("LoadStreet", [this] { LoadStreet(); });
}

void StreetSelectWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("backText", backText);
  fields.ReadReference("cards", cards);
  fields.ReadReference("backArrow", backArrow);
  fields.ReadReference("onArrow", onArrow);
  fields.ReadReference("loadButton", loadButton);
  fields.ReadComponent("loadText", loadText);
  fields.ReadComponent("noticeText", noticeText);
  fields.Read("cardPrefab", cardPrefab);
  fields.Read("fightScene", fightScene);
  // Card positions and slide steps are multiples of this width; at zero all cards would lie on top
  // of each other.
  fields.Read("cardWidth", cardWidth, platform::Range::Positive());
}

void StreetSelectWindow::OnEnable() {
  // The callback captures this window, so its subscription is held in picked_ and given up in
  // OnDisable.
  picked_ = PlayerStreets::onPicked.Subscribe([this](const PlayerStreets::Picked& picked) { ShowPicked(picked); });
}

void StreetSelectWindow::OnDisable() {
  // Only AddCard fills clicks_ again, so cards are wired anew through ShowStreets.
  clicks_.clear();
  picked_ = {};
}

void StreetSelectWindow::LoadStreet() {
  if (PlayerStreets::pickFiles) PlayerStreets::pickFiles();
}

void StreetSelectWindow::ShowPicked(const PlayerStreets::Picked& picked) {
  // focusOn_ counts for this one ShowStreets call. A refused pick leaves it empty, and the focus
  // then goes by StageToLoad as on a normal opening.
  focusOn_ = picked.problem.empty() ? picked.key : "";
  ShowStreets();
  focusOn_.clear();
  if (!picked.problem.empty()) {
    // ShowStreets blanks the notice, so it can only be written after that call.
    SetTextField(noticeText, TextFormat::Format(LanguajeManager::Text("streets.refused"), picked.problem));
    return;
  }
  const auto data = platform::Resources::Load<StageData>(StreetList::DataPath(picked.key));
  const std::string said =
      picked.kept ? LanguajeManager::Text("streets.loaded") : LanguajeManager::Text("streets.unkept");
  // Without stage data the written name is empty, and Title falls back to the end of the key.
  SetTextField(noticeText, TextFormat::Format(said, StreetNames::Title(picked.key, data ? data->stageName : "")));
}

void StreetSelectWindow::ShowStreets() {
  ClearCards();
  SetTextField(titleText, LanguajeManager::Text("streets.title"));
  SetTextField(backText, LanguajeManager::Text("streets.back"));
  SetTextField(loadText, LanguajeManager::Text("streets.load"));
  SetTextField(noticeText, "");
  if (loadButton) loadButton->SetActive(static_cast<bool>(PlayerStreets::pickFiles));
  const auto list = StreetList::Shipped();
  // By now the old cards are cleared, and the return comes before the window is activated or any
  // card is made.
  if (!list) {
    platform::Log::Error("StreetSelectWindow: no street list (" + std::string(StreetList::kResource) + ")");
    return;
  }
  if (window) window->SetActive(true);
  const StreetProgress progress = StreetProgress::Load();
  std::vector<Face> faces;
  for (const std::string& street : list->streets) {
    const auto data = platform::Resources::Load<StageData>(StreetList::DataPath(street));
    if (!data) {
      platform::Log::Warning("StreetSelectWindow: the street \"" + street + "\" has no stage data; it is not offered");
      continue;
    }
    // The stage given for this run is open even if the player's progress has not reached it, so
    // its card is not shown as locked.
    const bool given = street == GlobalGameSettings::StageToLoad && GlobalGameSettings::StageGivenForRun;
    const bool open = progress.IsOpen(list->streets, street) || given;
    const bool cleared = progress.Of(street).cleared;
    faces.push_back(
        {street, StreetNames::Title(street, data->stageName), "Stages/" + data->stageSprite,
         open ? (cleared ? LanguajeManager::Text("streets.cleared") : "") : LanguajeManager::Text("streets.locked"), "",
         open});
  }
  for (const PlayerStreets::Street& own : PlayerStreets::found) {
    // Data is loaded only for a playable street. Unlike a shipped street, one without data keeps
    // its card, but closed.
    const auto data = own.playable() ? platform::Resources::Load<StageData>(StreetList::DataPath(own.key)) : nullptr;
    faces.push_back({own.key, StreetNames::Title(own.key, data ? data->stageName : ""), StreetList::StagePath(own.key),
                     own.playable() ? LanguajeManager::Text("streets.player") : "", CardProblem(own.problem),
                     own.playable() && data});
  }
  // Centres the row on x = 0. At a width of 340, three cards stand at -340, 0 and 340, and four at
  // -510, -170, 170 and 510.
  const float middle = static_cast<float>(faces.size() - 1) * 0.5f;
  platform::Button* focus = nullptr;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    platform::Button* button =
        AddCard(faces[i], progress.Of(faces[i].street), (static_cast<float>(i) - middle) * cardWidth);
    // The first open card takes the focus provisionally and the wanted one replaces it when
    // reached. If the wanted street is closed or absent, the first open card keeps it; if none is
    // open, focus stays null.
    const std::string& wanted = focusOn_.empty() ? GlobalGameSettings::StageToLoad : focusOn_;
    if (faces[i].open && button && (!focus || faces[i].street == wanted)) focus = button;
  }
  if (window) platform::EventSystem::Opened(*window, focus);
}

// More cards than the screen holds: the row slides so the card focused on opening, or moved to
// by keys or pad, is on screen. Focus that a click moved (or an arrow that hid) leaves the row
// where the arrows slid it.
void StreetSelectWindow::Update() {
  const auto* events = cards ? platform::EventSystem::Of(gameObject()) : nullptr;
  const platform::Selectable* focused = events ? events->selected() : nullptr;
  // Reacts only when the selection changes. The first focus after a rebuild counts even when focus
  // is not visible; later ones need visible focus.
  const bool follow = focused && focused != followed_ && (awaitingFirstFocus_ || events->focusVisible());
  if (follow && focused->transform().parent() == &cards->transform()) {
    awaitingFirstFocus_ = false;
    const auto* rect = focused->GetComponent<platform::RectTransform>();
    const float room = SlideRoom();
    // The opposite of the card's x would bring it to the middle; the clamp keeps the row from
    // sliding past its end. With five cards of 340 the room is 210, so the card at x = 340 gives
    // -210.
    slide_ = rect ? std::clamp(-rect->anchoredPosition.x, -room, room) : 0.0f;
  }
  // Noted even when the row did not follow, so a selection made by a click does not move the row
  // later, once focus becomes visible.
  followed_ = focused;
  ShowSlide();
}

// A positive step moves the row left, so slide_ falls. With six cards of 340 the room is 380: one
// step from 0 gives -340, the 40 left over is under half a card, and the row goes on to -380.
void StreetSelectWindow::SlideCards(int by) {
  const float room = SlideRoom();
  slide_ = std::clamp(slide_ - static_cast<float>(by) * cardWidth, -room, room);
  // A last sliver short of the end is not worth a click of its own.
  if (room - std::abs(slide_) < cardWidth * 0.5f) slide_ = std::copysign(room, slide_);
  ShowSlide();
}

// AddCard adds one entry to lines_ per card made, so its size is the card count. Three cards reach
// 340 from the middle, within 470, and need no room; five reach 680 and need 210. The minimum of
// one keeps an empty row at zero.
float StreetSelectWindow::SlideRoom() const {
  const float half = (static_cast<float>(std::max<std::size_t>(lines_.size(), 1)) - 1.0f) * cardWidth * 0.5f;
  return std::max(0.0f, half - kVisibleHalfWidth);
}

// An arrow shows only while the row can still slide its way.
void StreetSelectWindow::ShowSlide() {
  if (auto* row = cards ? cards->GetComponent<platform::RectTransform>() : nullptr) row->anchoredPosition.x = slide_;
  const float room = SlideRoom();
  // The half unit absorbs rounding at the ends. With no room at all, both tests fail and both
  // arrows are hidden.
  if (backArrow) backArrow->SetActive(slide_ < room - 0.5f);
  if (onArrow) onArrow->SetActive(slide_ > -room + 0.5f);
}

void StreetSelectWindow::ClearCards() {
  clicks_.clear();
  if (cards) {
    // A copy of the child list, so that destroying cards cannot disturb the loop over it.
    const std::vector<platform::Transform*> shown = cards->transform().children();
    for (platform::Transform* child : shown) gameObject().scene().Destroy(&child->gameObject());
  }
  lines_.clear();
  // The pointer may refer to a card just destroyed. Clearing it also makes the next selection
  // count as a change in Update.
  followed_ = nullptr;
  awaitingFirstFocus_ = true;
  slide_ = 0.0f;
}

// Returns null when no card could be made, and also when the card has no Button; in the latter
// case the card is still shown and gets its line.
platform::Button* StreetSelectWindow::AddCard(const Face& face, const StreetProgress::Street& record, float x) {
  const auto prefab = platform::Resources::LoadPrefab(cardPrefab);
  if (!prefab || !cards) {
    platform::Log::Warning("StreetSelectWindow on " + name() + ": no card blueprint \"" + cardPrefab +
                           "\" or no cards object");
    return nullptr;
  }
  platform::GameObject* card = gameObject().scene().Instantiate(*prefab, platform::Vector3(0.0f),
                                                                platform::math::Identity(), &cards->transform());
  if (!card) return nullptr;
  card->SetName(face.street);
  if (auto* rect = card->GetComponent<platform::RectTransform>()) rect->anchoredPosition.x = x;
  // Looks a part up by its path in the card. A missing part yields null, and each use below then
  // skips it.
  const auto part = [card](const char* path) -> platform::GameObject* {
    platform::Transform* found = card->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  };
  const auto label = [&](const char* path, const std::string& text) {
    platform::GameObject* object = part(path);
    if (auto* t = object ? object->GetComponent<platform::Text>() : nullptr) t->text = text;
  };
  const std::string best = TextFormat::Format(LanguajeManager::Text("streets.best"), record.bestScore);
  const std::string wave = TextFormat::Format(LanguajeManager::Text("streets.wave"), record.furthestWave);
  label("Name", face.title);
  label("Best", best);
  label("Wave", wave);
  label("State", face.state);
  label("Problem", face.problem);
  // A broken street was never fought: its problem takes the record's room.
  const bool broken = !face.problem.empty();
  for (const char* row : {"Best", "Wave", "State"}) {
    if (platform::GameObject* object = part(row)) object->SetActive(!broken);
  }
  if (platform::GameObject* problem = part("Problem")) problem->SetActive(broken);
  if (platform::GameObject* picture = part("Picture")) {
    if (auto* image = picture->GetComponent<platform::Image>()) image->sprite = face.picture;
  }
  // A broken street is not open either, so it shows the lock along with its problem.
  if (platform::GameObject* lock = part("Lock")) lock->SetActive(!face.open);
  auto* button = card->GetComponent<platform::Button>();
  if (button) {
    button->interactable = face.open;
    // Copied into the listener because the Face belongs to a local list of ShowStreets, which is
    // gone by the time of a click.
    const std::string street = face.street;
    if (face.open) clicks_.push_back(button->AddListener([this, street] { Pick(street); }));
  }
  // An open street not yet cleared has an empty state, so its line ends after the wave. A broken
  // one ends in its problem.
  const std::string& last = broken ? face.problem : face.state;
  lines_.push_back(face.title + " | " + best + " | " + wave + (last.empty() ? "" : " | " + last));
  return button;
}

void StreetSelectWindow::Pick(const std::string& street) {
  // Stored before the loader is looked up, so the choice is remembered, and focused on the next
  // opening, even if the scene cannot be loaded.
  GlobalGameSettings::StageToLoad = street;
  auto* loader = gameObject().scene().FindObjectOfType<UISceneLoader>();
  if (!loader) {
    platform::Log::Error("StreetSelectWindow: no scene loader; the fight cannot start");
    return;
  }
  loader->LoadScene(fightScene);
}

}  // namespace game
