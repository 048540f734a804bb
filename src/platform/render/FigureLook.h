#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// How a fighting unit looks: the renderer draws a jointed figure at the object's position, posed
// by the Animator on the object (or its children or parents), in these colours. The figure's feet
// are at the object's position; it faces +x unless the transform turns it round.
//
// Authored fields: colours "skin", "hair", "shirt", "pants", "shoes", "outline", "accent"
// (headband, gloves and belt buckle); "hairStyle" (short, long, spiky, mohawk, ponytail, bald);
// "beard", "headband", "sleeveless", "gloves" (bools); "heightScale" (1 = 1.8 units tall),
// "width" (1 = normal build); "weapon" (none, bat, knife, gun: drawn in the front hand);
// "variants": other looks of the same unit, each an object naming only the fields it changes.
class FigureLook : public Component {
 public:
  enum class HairStyle { Short, Long, Spiky, Mohawk, Ponytail, Bald };
  enum class Weapon { None, Bat, Knife, Gun };

  static constexpr float kBaseHeight = 1.8f;  // world units, standing, heightScale 1

  Color skin{0.87f, 0.67f, 0.52f, 1.0f};
  Color hair{0.16f, 0.11f, 0.08f, 1.0f};
  Color shirt{0.85f, 0.2f, 0.18f, 1.0f};
  Color pants{0.18f, 0.22f, 0.36f, 1.0f};
  Color shoes{0.12f, 0.12f, 0.13f, 1.0f};
  Color outline{0.06f, 0.05f, 0.07f, 1.0f};
  Color accent{0.95f, 0.95f, 0.95f, 1.0f};
  HairStyle hairStyle = HairStyle::Short;
  bool beard = false;
  bool headband = false;
  bool sleeveless = false;
  bool gloves = false;
  float heightScale = 1.0f;
  float width = 1.0f;
  Weapon weapon = Weapon::None;

  void Deserialize(FieldReader& fields) override;

  // Looks to choose from: the authored one (0) and each variant (1 ...).
  size_t lookCount() const { return authored_ ? authored_->variants.size() + 1 : 1; }
  // The authored look with variant |index| over it; past the end, the authored look.
  void Wear(size_t index);

  float height() const { return kBaseHeight * heightScale; }
  // "bat" → Bat; None for an unknown name (the caller decides whether that is an error).
  static Weapon WeaponFromName(const std::string& name, bool* known = nullptr);

 private:
  void ReadAppearance(FieldReader& fields);

  // The authored fields and variants, parsed once per kind of look and shared by every unit
  // that wears it: a crowd of a thousand punks holds one copy, not a thousand.
  struct Authored {
    nlohmann::json look;
    std::vector<nlohmann::json> variants;
  };
  std::shared_ptr<const Authored> authored_;
};

}  // namespace platform
