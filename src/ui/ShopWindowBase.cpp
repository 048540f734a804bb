/*
 * Runs what the shops have in common: it reads the authored fields, opens and closes the window,
 * and feeds the offers to a scroll list. Start registers this object as the list's delegate; from
 * then on the list's questions are answered from OfferCount and FillCell, which the derived shop
 * supplies. ShowShop calls the derived UpdateShop before the window appears. A purchase starts a
 * timed coroutine that blanks the notice, and both a newer purchase and the exit button stop it.
 */
#include "ui/ShopWindowBase.h"

#include <utility>

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Text.h"
#include "services/GlobalAudioPlayer.h"
#include "ui/CoinWindow.h"
#include "ui/ItemShop.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

ShopWindowBase::ShopWindowBase(std::string windowType, std::string titleKey, std::string cellKind)
    : windowType_(std::move(windowType)), titleKey_(std::move(titleKey)), cellKind_(std::move(cellKind)) {
  Expose("ShowShop", [this] { ShowShop(); });
  Expose("UpdateShop", [this] { UpdateShop(); });
  Expose("OnExitButtonPressed", [this] { OnExitButtonPressed(); });
}

void ShopWindowBase::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("shopTitle", shopTitle);
  std::vector<std::string> paths;
  fields.Read("items", paths);
  ReadOffers(paths, fields.file());
  fields.ReadPrefab("cellPrototype", cellPrototype);
  // A field that is absent stays silent here; only one that is present but gave no prefab is
  // logged.
  if (fields.Has("cellPrototype") && !cellPrototype) {
    platform::Log::Error(windowType_ + " in " + fields.file() +
                         ": no cell prototype at the authored path; the shop shows no offers");
  }
  fields.ReadComponent("scroller", scroller);
  fields.Read("shopCellWidth", shopCellWidth);
  fields.ReadComponent("purchaseNotice", purchaseNotice);
  fields.Read("purchaseSound", purchaseSound);
}

void ShopWindowBase::Start() {
  if (scroller) {
    scroller->SetDelegate(this);
  } else {
    // Without a list there is no delegate call, so the rest of the window works but no cell is
    // ever asked for.
    platform::Log::Warning(windowType_ + " on " + name() + ": no scroll list; the offers are not shown");
  }
  UpdateTexts();
}

void ShopWindowBase::InitCoinWindow(ConfirmationPopup* confirmationPopup, ConfirmationPopup* videoRewardPopup) {
  coinWindow = GetComponentInChildren<CoinWindow>(true);
  if (coinWindow) coinWindow->Init(itemRepository, confirmationPopup, videoRewardPopup);
  UpdateCoinWindow();
}

void ShopWindowBase::UpdateTexts() {
  if (shopTitle) SetTextField(shopTitle, LanguajeManager::Text(titleKey_));
}

void ShopWindowBase::UpdateCoinWindow() {
  if (coinWindow) coinWindow->UpdateCointText();
}

void ShopWindowBase::ShowShop() {
  // A missing repository is only reported: the window still opens.
  if (!itemRepository) {
    platform::Log::Warning(windowType_ + " on " + name() +
                           ": shown before the level set it up; coins and counts are not loaded");
  }
  // The offers are refreshed before the window appears, so it does not come up with old ones. The
  // title is looked up on each showing, which picks up a changed language.
  UpdateShop();
  ShowWindow();
  UpdateTexts();
}

void ShopWindowBase::OnExitButtonPressed() {
  // This also cancels a waiting ClearPurchaseNotice, so the notice has to be blanked by hand on
  // the next line.
  StopAllCoroutines();
  SetTextField(purchaseNotice, "");
  HideWindow();
}

void ShopWindowBase::ShowPurchase(const std::string& itemText) {
  GlobalAudioPlayer::PlaySFX(purchaseSound);
  if (coinWindow) coinWindow->Animate();
  // The sound and the coin animation come first because they do not depend on the notice label.
  if (!purchaseNotice) return;
  SetTextField(purchaseNotice, TextFormat::Format(LanguajeManager::Text("shop.bought"), itemText));
  // Restarts the timer. With purchases at 0 s and 2 s, the first timer would wipe the second
  // notice at 2.5 s; restarted, it clears at 4.5 s.
  StopAllCoroutines();
  StartCoroutine(ClearPurchaseNotice());
}

platform::Coroutine ShopWindowBase::ClearPurchaseNotice() {
  co_await platform::WaitForSeconds{kPurchaseNoticeSeconds};
  SetTextField(purchaseNotice, "");
}

int ShopWindowBase::GetNumberOfCells(platform::RecyclingScrollList&) { return static_cast<int>(OfferCount()); }

float ShopWindowBase::GetCellViewSize(platform::RecyclingScrollList&, int) {
  // shopCellWidth starts at 0, so a window that authors no width gets 650.
  return shopCellWidth <= 0.0f ? kDefaultShopCellWidth : shopCellWidth;
}

platform::RecyclingScrollListCellView* ShopWindowBase::GetCellView(platform::RecyclingScrollList& list, int dataIndex,
                                                                   int) {
  // FillCell relies on an index in range, so it is checked here. The prototype test also ends
  // further attempts once a failure below has dropped it.
  if (!cellPrototype || dataIndex < 0 || dataIndex >= static_cast<int>(OfferCount())) return nullptr;
  platform::RecyclingScrollListCellView* view = list.GetCellView(*cellPrototype);
  ItemShop* cell = view ? FillCell(*view, static_cast<std::size_t>(dataIndex)) : nullptr;
  // Also reached when the list hands out no view; that case logs nothing but drops the prototype
  // too.
  if (!cell) {
    if (view) {
      platform::Log::Error(windowType_ + " on " + name() + ": the cell prototype has no " + cellKind_ + " on its root");
    }
    // Said once: the list asks again on every scroll.
    cellPrototype.reset();
    return nullptr;
  }
  cell->gameObject().SetName("Item" + std::to_string(dataIndex));
  return cell;
}

}  // namespace game
