#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/ui/RecyclingScrollListDelegate.h"
#include "ui/GameWindow.h"

namespace platform {
class Prefab;
class RecyclingScrollList;
class RecyclingScrollListCellView;
class Text;
}  // namespace platform

namespace game {

class CoinWindow;
class ConfirmationPopup;
class ItemRepository;
class ItemShop;

// What the item and character shops share: the title, the offers as cells of a horizontal
// scroll list, the coin window and showing, refreshing and leaving the shop. The kinds differ
// in what their offers are and what pressing an offer does.
class ShopWindowBase : public GameWindow, public platform::RecyclingScrollListDelegate {
 public:
  static constexpr float kDefaultShopCellWidth = 650.0f;
  static constexpr const char* kDefaultPurchaseSound = "Purchase";
  static constexpr float kPurchaseNoticeSeconds = 2.5f;

  platform::Text* shopTitle = nullptr;
  std::shared_ptr<const platform::Prefab> cellPrototype;
  platform::RecyclingScrollList* scroller = nullptr;
  float shopCellWidth = 0.0f;
  std::shared_ptr<ItemRepository> itemRepository;
  CoinWindow* coinWindow = nullptr;
  // Says for a moment what was just bought; the purchase also sounds and the coins bounce.
  platform::Text* purchaseNotice = nullptr;
  std::string purchaseSound = kDefaultPurchaseSound;

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;

  void UpdateTexts();
  void UpdateCoinWindow();
  // Brings the offers up to date with what is stored, then the coins and the visible cells.
  virtual void UpdateShop() = 0;
  void ShowShop();
  void OnExitButtonPressed();
  // A purchase went through: |itemText| is the translated name of what was bought.
  void ShowPurchase(const std::string& itemText);

  int GetNumberOfCells(platform::RecyclingScrollList& scroller) override;
  float GetCellViewSize(platform::RecyclingScrollList& scroller, int dataIndex) override;
  platform::RecyclingScrollListCellView* GetCellView(platform::RecyclingScrollList& scroller, int dataIndex,
                                                     int cellIndex) override;

 protected:
  // windowType names the window in log lines, titleKey is the text key of the title and
  // cellKind says in a log line which cell the prototype must carry.
  ShopWindowBase(std::string windowType, std::string titleKey, std::string cellKind);

  // Hands itemRepository, set by the kind's Init, to the coin window and shows the coins.
  void InitCoinWindow(ConfirmationPopup* confirmationPopup, ConfirmationPopup* videoRewardPopup);
  // Replaces the offers with the authored ones at paths; owner is the file that names them.
  virtual void ReadOffers(const std::vector<std::string>& paths, const std::string& owner) = 0;
  virtual std::size_t OfferCount() const = 0;
  // Fills view with the offer at index (in range) and wires its button; null when view is not
  // this shop's kind of cell.
  virtual ItemShop* FillCell(platform::RecyclingScrollListCellView& view, std::size_t index) = 0;

  const std::string& windowType() const { return windowType_; }

 private:
  platform::Coroutine ClearPurchaseNotice();

  std::string windowType_;
  std::string titleKey_;
  std::string cellKind_;
};

}  // namespace game
