/*
 * Builds a table of a fighter's moves from a row blueprint and fills it with translated names, key
 * captions, pad captions and touch hints. Awake must come first: it loads the authored bindings
 * and creates the row objects that Refresh later writes to. Refresh lays the player's bindings
 * over the authored ones, reads the chosen fighter's figures from its blueprint and has Show turn
 * each move into four texts. It also records the bindings and the title it drew from, and Update
 * compares those with the current ones each frame to decide on a redraw. The texts are kept in
 * shown_ as well, apart from the objects on screen.
 */
#include "ui/MoveListWindow.h"

#include "combat/PunchSequence.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/CharacterItemShopData.h"
#include "progress/PlayerPreferences.h"
#include "ui/CharacterShopWindow.h"
#include "ui/KeyCaption.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {
namespace {

// Stands in for the caption of an action that has no key or button bound, so its place in the
// pattern is not left blank.
constexpr const char* kNoKey = "—";

using Json = nlohmann::json;

// The first component of |type| on |node| or on one of its descendants.
const Json* FindComponent(const Json& node, const std::string& type) {
  // The search is depth first: the node's own components, then each child's whole subtree in
  // order, so the first match in that order wins. The result points into the tree passed in and is
  // usable only as long as that tree lives.
  const auto components = node.find("components");
  if (components != node.end() && components->is_array()) {
    for (const Json& component : *components) {
      // The is_object test has to come first, because value() throws on a JSON entry that is not
      // an object.
      if (component.is_object() && component.value("type", "") == type) return &component;
    }
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return nullptr;
  for (const Json& child : *children) {
    if (!child.is_object()) continue;
    if (const Json* found = FindComponent(child, type)) return found;
  }
  return nullptr;
}

// Length of the array |member|. A null component, a missing member and a member that is not an
// array all count as 0, so callers can pass on the result of FindComponent unchecked. A list of
// three entries gives 3.
int ListSize(const Json* component, const char* member) {
  if (!component) return 0;
  const auto found = component->find(member);
  return found != component->end() && found->is_array() ? static_cast<int>(found->size()) : 0;
}

// Null when the row has no child called |part| or that child carries no Text.
platform::Text* Label(platform::GameObject& row, const char* part) {
  platform::Transform* child = row.transform().Find(part);
  return child ? child->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

MoveListWindow::MoveListWindow() = default;

void MoveListWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  // The order of the entries in the data is the order of the rows: BuildRows and Refresh both walk
  // this vector by index.
  fields.ReadEach("moves", [this](platform::FieldReader& entry) {
    Move move;
    entry.Read("move", move.move);
    entry.Read("actions", move.actions);
    moves.push_back(std::move(move));
  });
  fields.Read("rowPrefab", rowPrefab);
  fields.ReadReference("rows", rows);
  fields.Read("rowHeight", rowHeight);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("moveHeaderText", moveHeaderText);
  fields.ReadComponent("keysHeaderText", keysHeaderText);
  fields.ReadComponent("padHeaderText", padHeaderText);
  fields.ReadComponent("touchHeaderText", touchHeaderText);
}

// The authored bindings are loaded once here, while the player's own are read again at each
// Refresh. BuildRows needs |moves|, so Deserialize must have run before.
void MoveListWindow::Awake() {
  authored_ = KeyBindings::LoadAuthored();
  BuildRows();
}

void MoveListWindow::BuildRows() {
  const auto prefab = platform::Resources::LoadPrefab(rowPrefab);
  // Leaving here keeps rows_ empty. Refresh still works then: it computes the texts but has no row
  // to write them to.
  if (!prefab || !rows) {
    platform::Log::Warning("MoveListWindow on " + name() + ": no row blueprint \"" + rowPrefab +
                           "\" or no rows object; the moves are not shown");
    return;
  }
  for (std::size_t i = 0; i < moves.size(); ++i) {
    platform::GameObject* object = gameObject().scene().Instantiate(*prefab, platform::Vector3(0.0f),
                                                                    platform::math::Identity(), &rows->transform());
    if (!object) continue;
    object->SetName(moves[i].move);
    if (auto* rect = object->GetComponent<platform::RectTransform>()) {
      // Rows are spaced by index: with the default height of 36, the first sits at 0, the second
      // at 36 and the third at 72. A row without a RectTransform stays where the blueprint puts
      // it.
      rect->anchoredPosition.y = static_cast<float>(i) * rowHeight;
    }
    rows_.push_back({Label(*object, "Move"), Label(*object, "Keys"), Label(*object, "Pad"), Label(*object, "Touch")});
  }
}

void MoveListWindow::OnEnable() { Refresh(); }

// The Controls screen and the language switch change the settings while this window may be
// open beneath or beside them: follow them.
void MoveListWindow::Update() {
  // The translated title serves as the mark of the language, so no language code has to be kept.
  // The chosen fighter is not compared here; it is read whenever a redraw happens.
  const auto& settings = PlayerPreferences::Current();
  if (settings.keyBindings != shownKeys_ || settings.padBindings != shownPad_ ||
      LanguajeManager::Text("moves.title") != shownLanguage_) {
    Refresh();
  }
}

void MoveListWindow::Refresh() {
  const auto& settings = PlayerPreferences::Current();
  // The three marks are taken before drawing, so that Update finds them equal next frame and does
  // not redraw again. The title below also relies on shownLanguage_ being set already.
  shownKeys_ = settings.keyBindings;
  shownPad_ = settings.padBindings;
  shownLanguage_ = LanguajeManager::Text("moves.title");
  const KeyBindings::Table keys(KeyBindings::Apply(authored_.keyboard, settings.keyBindings, INPUTTYPE::KEYBOARD));
  const KeyBindings::Table pad(KeyBindings::Apply(authored_.joypad, settings.padBindings, INPUTTYPE::JOYPAD));
  const Fighter fighter = ChosenFighter();

  // Without a chosen fighter the name is empty and the plain title is used instead of the pattern
  // that takes a name.
  SetTextField(titleText, fighter.name.empty()
                              ? shownLanguage_
                              : TextFormat::Format(LanguajeManager::Text("moves.fighter"), fighter.name));
  SetTextField(moveHeaderText, LanguajeManager::Text("moves.header.move"));
  SetTextField(keysHeaderText, LanguajeManager::Text("moves.header.keys"));
  SetTextField(padHeaderText, LanguajeManager::Text("moves.header.pad"));
  SetTextField(touchHeaderText, LanguajeManager::Text("moves.header.touch"));
  shown_.clear();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    // The texts are stored before the row check, so ShownRows reports a move even when no row
    // object exists for it.
    shown_.push_back(Show(moves[i], fighter, keys, pad));
    if (i >= rows_.size()) continue;
    SetTextField(rows_[i].name, shown_.back().name);
    SetTextField(rows_[i].keys, shown_.back().keys);
    SetTextField(rows_[i].pad, shown_.back().pad);
    SetTextField(rows_[i].touch, shown_.back().touch);
  }
}

std::vector<MoveListWindow::Shown> MoveListWindow::ShownRows() const { return shown_; }

// Joins the captions of the keys bound to |action| in the order the table gives them: two keys
// captioned J and K read "J / K", and a single one has no separator.
std::string MoveListWindow::Bound(const KeyBindings::Table& table, const std::string& action) const {
  std::string shown;
  for (const std::string& key : table.KeysOf(action)) shown += (shown.empty() ? "" : " / ") + KeyCaption(key);
  return shown.empty() ? kNoKey : shown;
}

MoveListWindow::Shown MoveListWindow::Show(const Move& move, const Fighter& fighter, const KeyBindings::Table& keys,
                                           const KeyBindings::Table& pad) const {
  std::vector<std::string> keyCaptions;
  std::vector<std::string> padCaptions;
  // One caption is pushed per action, even for an unbound one, so the caption's index stays equal
  // to the action's place in the list and to the number in the pattern.
  for (const std::string& action : move.actions) {
    keyCaptions.push_back(Bound(keys, action));
    padCaptions.push_back(Bound(pad, action));
  }
  const std::string text = "moves." + move.move;
  // The lookup is skipped for an empty attack, since the text key would otherwise end at the dot
  // and name no blow.
  const std::string attack =
      fighter.specialAttack.empty() ? "" : LanguajeManager::Text("moves.blows." + fighter.specialAttack);
  return {TextFormat::Format(LanguajeManager::Text(text), fighter.punchChain, fighter.kickChain, fighter.specialBlows,
                             attack),
          TextFormat::FormatList(LanguajeManager::Text(text + ".keys"), keyCaptions),
          TextFormat::FormatList(LanguajeManager::Text(text + ".pad"), padCaptions),
          LanguajeManager::Text(text + ".touch")};
}

MoveListWindow::Fighter MoveListWindow::ChosenFighter() const {
  const auto* shop = scene().FindObjectOfType<CharacterShopWindow>(true);
  const CharacterItemShopData* offer = shop ? shop->NextFighter() : nullptr;
  // An empty Fighter has zero counts and no name, which makes Refresh fall back to the plain
  // title.
  if (!offer || !offer->characterPrefab) return {};
  Fighter fighter = ReadFighter(*offer->characterPrefab);
  fighter.name = LanguajeManager::CharacterText(offer->itemName);
  return fighter;
}

// Leaves the name empty, because the blueprint is not asked for it; ChosenFighter fills it in from
// the shop's offer.
MoveListWindow::Fighter MoveListWindow::ReadFighter(const platform::Prefab& blueprint) {
  Fighter fighter;
  const Json* combat = FindComponent(blueprint.root(), "PlayerCombat");
  fighter.punchChain = ListSize(combat, "PunchCombo");
  fighter.kickChain = ListSize(combat, "KickCombo");
  // A missing component and a missing field differ: without a PunchSequence the special stays at 0
  // blows and no attack, but with one, each absent or wrongly typed field takes that class's own
  // default.
  if (const Json* special = FindComponent(blueprint.root(), "PunchSequence")) {
    const PunchSequence defaults;  // what the blueprint leaves out
    const auto count = special->find("moveCount");
    // Only a JSON integer is accepted: 5 gives five blows, while 5.0 is a floating-point number
    // and takes the default.
    fighter.specialBlows =
        count != special->end() && count->is_number_integer() ? count->get<int>() : defaults.moveCount;
    const auto attack = special->find("attackType");
    fighter.specialAttack =
        attack != special->end() && attack->is_string() ? attack->get<std::string>() : defaults.attackType;
  }
  return fighter;
}

}  // namespace game
