#pragma once
#include <initializer_list>
#include <string>

namespace platform {

// The game's named physics layers and bit masks over them.
class Layers {
 public:
  static constexpr int Default = 0;
  static constexpr int Player = 1;
  static constexpr int Enemy = 2;
  static constexpr int DestroyableObject = 3;
  static constexpr int Environment = 4;
  static constexpr int UI = 5;
  static constexpr int Count = 6;

  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  static const char* LayerToName(int layer);
  static int GetMask(std::initializer_list<const char*> names);
  static int Mask(int layer) { return 1 << layer; }
  static constexpr int Everything = ~0;
};

}  // namespace platform
