/*
 * Loads an image's shape, fill and outline settings, keeps the fill amount between 0 and 1, and
 * narrows pointer hits to the inscribed ellipse when the shape is a circle.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/resources/FieldReader.h"

namespace platform {

void Image::Deserialize(FieldReader& fields) {
  Graphic::Deserialize(fields);
  fields.ReadEnum("shape", shape, {{"Rect", Shape::Rect}, {"Rounded", Shape::Rounded}, {"Circle", Shape::Circle}});
  fields.Read("cornerRadius", cornerRadius);
  fields.Read("fillAmount", fillAmount);
  fields.ReadEnum(
      "fillMethod", fillMethod,
      {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
  fields.ReadEnum("fillOrigin", fillOrigin, {{"Start", FillOrigin::Start}, {"End", FillOrigin::End}});
  Color::Read(fields, "outlineColor", outlineColor);
  fields.Read("outlineWidth", outlineWidth);
  fields.Read("sprite", sprite);
  // The read above stores the raw value, so an authored 1.5 is brought down to 1 here.
  SetFillAmount(fillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool Image::HitShape(const Vector2& p, const UiRect& rect) const {
  if (!rect.Contains(p)) return false;
  if (shape != Shape::Circle) return true;
  const Vector2 c = rect.center();
  const float rx = rect.width * 0.5f;
  const float ry = rect.height * 0.5f;
  if (rx <= 0.0f || ry <= 0.0f) return false;
  // Offsets are scaled by the radii: in a 200 by 100 rect, a point 50 right and 25 down gives 0.5,
  // a hit.
  const float dx = (p.x - c.x) / rx;
  const float dy = (p.y - c.y) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

}  // namespace platform
