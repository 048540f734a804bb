/*
 * Converts between layer numbers and names and builds bit masks from names, with the position in
 * one table serving as the layer number.
 */
#include "platform/Layers.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<const char*, Layers::Count> kNames = {"Default",           "Player",      "Enemy",
                                                           "DestroyableObject", "Environment", "UI"};
}

int Layers::NameToLayer(const std::string& name) {
  for (int i = 0; i < Count; ++i) {
    if (name == kNames[i]) return i;
  }
  return -1;
}

const char* Layers::LayerToName(int layer) { return layer >= 0 && layer < Count ? kNames[layer] : ""; }

int Layers::GetMask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* n : names) {
    const int layer = NameToLayer(n);
    // Unknown names add no bit; "Enemy" and "UI" give 4 | 32 = 36.
    if (layer >= 0) mask |= Mask(layer);
  }
  return mask;
}

}  // namespace platform
