#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/KeyBindings.h"
#include "ui/GameWindow.h"

namespace platform {
class Prefab;
}

namespace game {

// Every move of the chosen fighter with its keys, pad buttons and touch gesture, one row each.
// The keys come from the same bindings the Controls screen edits, read while the window shows,
// so a rebinding is in the list at once.
//
// A move names the actions whose bindings it shows; its texts are "moves.<move>" (the name),
// "moves.<move>.keys" and "moves.<move>.pad" (patterns whose {0}, {1}... are those actions'
// keys or buttons) and "moves.<move>.touch".
class MoveListWindow : public GameWindow {
 public:
  struct Move {
    std::string move;
    std::vector<std::string> actions;
  };
  // What the fighter's blueprint says about its moves, for the names' patterns: {0} punches and
  // {1} kicks in a chain, {2} blows of the special, {3} what they are.
  struct Fighter {
    std::string name;
    int punchChain = 0;
    int kickChain = 0;
    int specialBlows = 0;
    std::string specialAttack;
  };

  std::vector<Move> moves;
  std::string rowPrefab;
  platform::GameObject* rows = nullptr;
  float rowHeight = 36.0f;
  platform::Text* titleText = nullptr;
  platform::Text* moveHeaderText = nullptr;
  platform::Text* keysHeaderText = nullptr;
  platform::Text* padHeaderText = nullptr;
  platform::Text* touchHeaderText = nullptr;

  MoveListWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The row's four captions as shown now.
  struct Shown {
    std::string name, keys, pad, touch;
  };
  std::vector<Shown> ShownRows() const;

  // The chains and the special of |blueprint|; zeros for what it lacks.
  static Fighter ReadFighter(const platform::Prefab& blueprint);

 private:
  struct Row {
    platform::Text* name = nullptr;
    platform::Text* keys = nullptr;
    platform::Text* pad = nullptr;
    platform::Text* touch = nullptr;
  };
  void BuildRows();
  void Refresh();
  // The fighter of the next fight, as the character shop knows it.
  Fighter ChosenFighter() const;
  std::string Bound(const KeyBindings::Table& table, const std::string& action) const;
  Shown Show(const Move& move, const Fighter& fighter, const KeyBindings::Table& keys,
             const KeyBindings::Table& pad) const;

  KeyBindings::Authored authored_;
  std::vector<Row> rows_;
  std::vector<Shown> shown_;
  // The bindings the rows were drawn from; new ones redraw them.
  PlayerPreferences::Bindings shownKeys_;
  PlayerPreferences::Bindings shownPad_;
  std::string shownLanguage_;
};

}  // namespace game
