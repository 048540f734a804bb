#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A filled shape: a rectangle, a rounded rectangle or a circle (an ellipse in a non-square
// rect). fillAmount below 1 draws only part of it, which is how bars show a value.
class Image final : public Graphic {
 public:
  enum class Shape { Rect, Rounded, Circle };
  enum class FillMethod { Horizontal, Vertical, Radial };
  // Horizontal fills from the left (Start) or the right (End); Vertical from the bottom (Start)
  // or the top (End); Radial clockwise from the top.
  enum class FillOrigin { Start, End };

  Shape shape = Shape::Rect;
  float cornerRadius = 8.0f;  // reference pixels, rounded rects only
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;  // reference pixels; 0 draws no outline
  // A named picture, a resource-style name: an item icon like "UI/Icons/Gun", or a fighter's
  // blueprint ("Characters/Fighter1") for its portrait. Game code swaps and compares it; the
  // renderer draws the picture in place of the shape, tinted by the colour (or, for a name it
  // has no picture of, marks the shape with the name's initial).
  std::string sprite;

  void Deserialize(FieldReader& fields) override;
  void SetFillAmount(float amount);
  bool HitShape(const Vector2& screenPoint, const UiRect& rect) const override;
};

}  // namespace platform
