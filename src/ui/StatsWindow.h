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

// The statistics window: a translated title over a scroll list of entries. The game keeps no
// statistics yet, so the list starts, and stays, empty.
class StatsWindow : public GameWindow, public platform::RecyclingScrollListDelegate {
 public:
  static constexpr float kDefaultRowWidth = 650.0f;

  platform::Text* titleText = nullptr;
  std::vector<std::string> _data;
  platform::RecyclingScrollList* scroller = nullptr;
  // Rows show their entry in the first label of the prototype.
  std::shared_ptr<const platform::Prefab> cellPrototype;
  float rowWidth = kDefaultRowWidth;

  StatsWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  void Start() override;

  void ShowStats();
  void UpdateTexts();

  int GetNumberOfCells(platform::RecyclingScrollList& scroller) override;
  float GetCellViewSize(platform::RecyclingScrollList& scroller, int dataIndex) override;
  platform::RecyclingScrollListCellView* GetCellView(platform::RecyclingScrollList& scroller, int dataIndex,
                                                     int cellIndex) override;
};

}  // namespace game
