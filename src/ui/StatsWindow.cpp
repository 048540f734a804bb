/*
 * Turns the stored statistics into cards and serves them to a scroll list as its delegate.
 * OnEnable, Start and ShowStats all go through Reload, which replaces _data before the list is
 * told to reload, because the list's callbacks count and index _data. Texts are translated while
 * the entries are built, so a new language shows at the next Reload. An entry's captions and
 * values end up as two multi-line labels side by side, so the two lists must match line for line.
 */
#include "ui/StatsWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/RecyclingScrollListCellView.h"
#include "platform/ui/Text.h"
#include "progress/CharacterItemShopData.h"
#include "progress/PlayerStatistics.h"
#include "ui/CharacterShopWindow.h"
#include "ui/LanguajeManager.h"
#include "ui/StreetNames.h"

namespace game {
namespace {

// The separator depends on whether any text has been gathered yet: {"a", "", "b"} keeps its blank
// middle line, while an empty line at the very start adds nothing.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// A part that the card lacks, or that carries no Text, is skipped without a word, so a prototype
// may leave one out.
void Fill(platform::GameObject& card, const char* part, const std::string& text) {
  platform::Transform* child = card.transform().Find(part);
  auto* label = child ? child->gameObject().GetComponent<platform::Text>() : nullptr;
  if (label) label->text = text;
}

}  // namespace

StatsWindow::StatsWindow() {
  Expose("ShowStats", [this] { ShowStats(); });
}

void StatsWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("scroller", scroller);
  fields.ReadPrefab("cellPrototype", cellPrototype);
  fields.Read("rowWidth", rowWidth);
}

void StatsWindow::OnEnable() {
  UpdateTexts();
  Reload();
}

void StatsWindow::Start() {
  _data.clear();
  // The delegate is set before Reload, which asks the list to reload only when this window is its
  // delegate. An OnEnable that runs earlier therefore just fills _data.
  if (scroller) scroller->SetDelegate(this);
  Reload();
}

void StatsWindow::ShowStats() {
  UpdateTexts();
  Reload();
}

void StatsWindow::UpdateTexts() { SetTextField(titleText, LanguajeManager::Text("option.panel.stats")); }

// The store may have changed since the window last showed (a run ended): read it each time.
void StatsWindow::Reload() {
  // The data must be complete before the list reloads, since the reload is answered from it.
  _data = EntriesFor(PlayerStatistics::Load());
  if (scroller && scroller->GetDelegate() == this) scroller->ReloadData();
}

// The overall card is added even when nothing has been played. Its seven captions face seven
// values: line six is the fighter caption against an empty value, line seven an empty caption
// against the name, or a dash when there is no favourite. Adding a line means adding it at the
// same place in both lists.
std::vector<StatsWindow::Entry> StatsWindow::EntriesFor(const PlayerStatistics& stats) const {
  const std::string favourite = stats.FavouriteFighter();
  std::vector<Entry> entries;
  // A fighter's name is as wide as the card: it gets a line of its own, under its caption.
  entries.push_back({LanguajeManager::Text("stats.overall"),
                     {LanguajeManager::Text("stats.runs"), LanguajeManager::Text("stats.score.total"),
                      LanguajeManager::Text("stats.score.best"), LanguajeManager::Text("stats.time"),
                      LanguajeManager::Text("stats.bosses"), LanguajeManager::Text("stats.fighter"), ""},
                     {std::to_string(stats.runs), std::to_string(stats.totalScore), std::to_string(stats.bestScore),
                      Duration(stats.secondsFought), std::to_string(stats.bossesBeaten), "",
                      favourite.empty() ? "—" : FighterName(favourite)}});
  // One card for each recorded street, in the order of the container. The name kept with the
  // record goes along for streets that have no translation.
  for (const auto& [key, street] : stats.streets) {
    entries.push_back({StreetNames::Title(key, street.name),
                       {LanguajeManager::Text("stats.runs"), LanguajeManager::Text("stats.score.best"),
                        LanguajeManager::Text("stats.wave.best"), LanguajeManager::Text("stats.kills")},
                       {std::to_string(street.runs), std::to_string(street.bestScore), std::to_string(street.bestWave),
                        std::to_string(street.kills)}});
  }
  return entries;
}

std::string StatsWindow::Duration(double seconds) {
  // Rounding comes before the split into units, so 59.6 seconds reads "1:00" and not "0:60".
  // Negative input counts as zero.
  const long total = std::lround(std::max(seconds, 0.0));
  char text[32];
  if (total >= 3600) {
    // For 3725 seconds: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5, giving "1:02:05".
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  }
  return text;
}

// The fighter's name as the character shop shows it; the blueprint's own name when no offer
// names it (a fighter since taken out of the shop).
std::string StatsWindow::FighterName(const std::string& blueprint) const {
  const auto* shop = scene().FindObjectOfType<CharacterShopWindow>(true);
  if (const CharacterItemShopData* offer = shop ? shop->OfferFor(blueprint) : nullptr) {
    return LanguajeManager::CharacterText(offer->itemName);
  }
  // Keeps what follows the last slash. Without one, npos + 1 wraps to 0 and the whole name is
  // returned.
  return blueprint.substr(blueprint.find_last_of('/') + 1);
}

int StatsWindow::GetNumberOfCells(platform::RecyclingScrollList&) { return static_cast<int>(_data.size()); }

float StatsWindow::GetCellViewSize(platform::RecyclingScrollList&, int) {
  // A width of zero or less falls back to the default, so a card always has some extent in the
  // list.
  return rowWidth > 0.0f ? rowWidth : kDefaultRowWidth;
}

platform::RecyclingScrollListCellView* StatsWindow::GetCellView(platform::RecyclingScrollList& list, int dataIndex,
                                                                int) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  if (!cellPrototype) {
    platform::Log::Warning("StatsWindow on " + name() + ": no row prototype; the statistics are not shown");
    return nullptr;
  }
  platform::RecyclingScrollListCellView* row = list.GetCellView(*cellPrototype);
  if (!row) return nullptr;
  platform::GameObject& card = row->gameObject();
  // The object is named after the entry it shows now, and all three labels are rewritten below,
  // since a view from a recycling list may still carry another entry.
  card.SetName("Stat" + std::to_string(dataIndex));
  const Entry& entry = _data[static_cast<size_t>(dataIndex)];
  Fill(card, "Title", entry.title);
  Fill(card, "Captions", Joined(entry.captions));
  Fill(card, "Values", Joined(entry.values));
  return row;
}

}  // namespace game
