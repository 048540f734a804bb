#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RecyclingScrollListDelegate.h"
#include "ui/GameWindow.h"

namespace platform {
class Prefab;
class RecyclingScrollList;
}  // namespace platform

namespace game {

struct PlayerStatistics;

// The statistics window: a translated title over a scroll list of cards, the first for every
// run together, then one per street played. Read from the store each time it opens.
class StatsWindow : public GameWindow, public platform::RecyclingScrollListDelegate {
 public:
  static constexpr float kDefaultRowWidth = 650.0f;

  // One card: a title over lines of a caption and its value.
  struct Entry {
    std::string title;
    std::vector<std::string> captions;
    std::vector<std::string> values;
  };

  platform::Text* titleText = nullptr;
  std::vector<Entry> _data;
  platform::RecyclingScrollList* scroller = nullptr;
  // A card shows its entry in the prototype's "Title", "Captions" and "Values" labels.
  std::shared_ptr<const platform::Prefab> cellPrototype;
  float rowWidth = kDefaultRowWidth;

  StatsWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void Start() override;

  void ShowStats();
  void UpdateTexts();

  // The cards for |stats|, in the current language.
  std::vector<Entry> EntriesFor(const PlayerStatistics& stats) const;
  // "1:02:05" or "3:20".
  static std::string Duration(double seconds);

  int GetNumberOfCells(platform::RecyclingScrollList& scroller) override;
  float GetCellViewSize(platform::RecyclingScrollList& scroller, int dataIndex) override;
  platform::RecyclingScrollListCellView* GetCellView(platform::RecyclingScrollList& scroller, int dataIndex,
                                                     int cellIndex) override;

 private:
  void Reload();
  std::string FighterName(const std::string& blueprint) const;
};

}  // namespace game
