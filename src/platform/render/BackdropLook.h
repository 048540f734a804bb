#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// The stage behind the fight: a sky, a two-layer skyline of building blocks with lit windows
// (generated from `seed`, so a stage always looks the same), a sidewalk with street lamps and the
// street itself, whose depth band [depthNear, depthFar] is where units walk.
//
// Authored fields: colours "skyTop", "skyBottom", "buildingFar", "buildingNear", "windowLit",
// "windowDark", "sidewalk", "curb", "street", "laneMark", "lampLight"; "seed", "litFraction"
// (0..1), "groundY", "depthNear", "depthFar", "left", "right" (the stretch of x the stage covers),
// "parallax" (how fast the near skyline scrolls against the street, 0..1), "night", "streetLamps",
// "lampSpacing"; "structures" (what stands behind the street: "city" blocks, "docks" with cranes
// and stacked containers, or a "subway" wall of tiles with no sky), "props" (things on the far
// sidewalk: {"kind", "x", "color"}), "foreground" (pieces that pass in front of the fight:
// {"kind", "x"}), "foregroundParallax" (how fast they scroll against the street, above 1) and
// "foregroundColor".
class BackdropLook : public Component {
 public:
  enum class Structures { City, Docks, Subway };
  struct Prop {
    enum class Kind { Hydrant, Bin, Bench, Crate, Barrel, Bollard, Sign };
    Kind kind = Kind::Bin;
    float x = 0.0f;
    Color color{0.4f, 0.4f, 0.45f, 1.0f};
  };
  struct ForegroundPiece {
    enum class Kind { Post, Pillar, Rope };
    Kind kind = Kind::Post;
    float x = 0.0f;  // where it stands at the street's own scroll
  };
  struct Building {
    float x = 0.0f;  // left edge, in the layer's own scrolled coordinates
    float width = 0.0f;
    float height = 0.0f;
    Color color;
    int columns = 0;  // windows
    int rows = 0;
    std::vector<std::uint8_t> lit;  // rows × columns, row 0 at the top
    bool antenna = false;
    bool rooftopBox = false;
  };
  struct Star {
    float x = 0.0f;  // 0..1 of the screen width
    float y = 0.0f;  // 0..1 of the sky height
    float size = 1.0f;
  };

  static constexpr int kLayers = 2;  // 0 = far, 1 = near

  Color skyTop{0.04f, 0.05f, 0.14f, 1.0f};
  Color skyBottom{0.28f, 0.16f, 0.32f, 1.0f};
  Color buildingFar{0.13f, 0.12f, 0.22f, 1.0f};
  Color buildingNear{0.2f, 0.17f, 0.26f, 1.0f};
  Color windowLit{1.0f, 0.85f, 0.45f, 1.0f};
  Color windowDark{0.1f, 0.1f, 0.16f, 1.0f};
  Color sidewalk{0.36f, 0.34f, 0.38f, 1.0f};
  Color curb{0.55f, 0.53f, 0.55f, 1.0f};
  Color street{0.17f, 0.17f, 0.2f, 1.0f};
  Color laneMark{0.85f, 0.75f, 0.3f, 1.0f};
  Color lampLight{1.0f, 0.82f, 0.5f, 1.0f};
  int seed = 1;
  float litFraction = 0.35f;
  float groundY = 0.0f;
  float depthNear = -2.0f;
  float depthFar = 2.0f;
  float left = -20.0f;
  float right = 60.0f;
  float parallax = 0.6f;
  bool night = true;
  bool streetLamps = true;
  float lampSpacing = 8.0f;
  Structures structures = Structures::City;
  std::vector<Prop> props;
  std::vector<ForegroundPiece> foreground;
  float foregroundParallax = 1.4f;
  Color foregroundColor{0.05f, 0.05f, 0.08f, 1.0f};

  void Deserialize(FieldReader& fields) override;

  float parallaxOf(int layer) const { return layer == 0 ? parallax * 0.5f : parallax; }
  // Buildings of a layer, left to right, covering the stage as seen at that layer's parallax.
  // Generated on first use; call Regenerate after changing the seed or the stage's extent.
  const std::vector<Building>& Skyline(int layer) const;
  const std::vector<Star>& Stars() const;
  void Regenerate() const;

 private:
  void ReadProps(FieldReader& fields);
  void ReadForeground(FieldReader& fields);

  mutable std::vector<Building> layers_[kLayers];
  mutable std::vector<Star> stars_;
  mutable bool generated_ = false;
};

}  // namespace platform
