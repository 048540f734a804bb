/*
 * Shows a translated title and acts as the delegate of a scroll list whose rows come from _data.
 * Start empties _data before registering with the list, so the list finds no rows to ask for. The
 * title is translated both on enabling and through the exposed ShowStats.
 */
#include "ui/StatsWindow.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/RecyclingScrollListCellView.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"

namespace game {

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

void StatsWindow::OnEnable() { UpdateTexts(); }

void StatsWindow::Start() {
  _data.clear();
  if (scroller) scroller->SetDelegate(this);
}

void StatsWindow::ShowStats() { UpdateTexts(); }

void StatsWindow::UpdateTexts() { SetTextField(titleText, LanguajeManager::Text("option.panel.stats")); }

int StatsWindow::GetNumberOfCells(platform::RecyclingScrollList&) { return static_cast<int>(_data.size()); }

float StatsWindow::GetCellViewSize(platform::RecyclingScrollList&, int) {
  // Zero or a negative authored width falls back to 650.
  return rowWidth > 0.0f ? rowWidth : kDefaultRowWidth;
}

platform::RecyclingScrollListCellView* StatsWindow::GetCellView(platform::RecyclingScrollList& list, int dataIndex,
                                                                int) {
  // With _data empty every index stops here, so the missing prototype warning below needs at least
  // one entry to be reached.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  if (!cellPrototype) {
    platform::Log::Warning("StatsWindow on " + name() + ": no row prototype; the statistics are not shown");
    return nullptr;
  }
  platform::RecyclingScrollListCellView* row = list.GetCellView(*cellPrototype);
  if (!row) return nullptr;
  // The name follows the position in the data, so entry 3 is "Stat3" whichever cell shows it.
  row->gameObject().SetName("Stat" + std::to_string(dataIndex));
  // A prototype without a label still gives a row, only without text.
  if (auto* label = row->GetComponentInChildren<platform::Text>(true)) label->text = _data[static_cast<size_t>(dataIndex)];
  return row;
}

}  // namespace game
