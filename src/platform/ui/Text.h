#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A text label. fontSize is in reference pixels; long lines wrap at the rect's width unless
// wrap is off. With maxLines, what does not fit in that many lines is cut, and the last line
// shown ends in "…". Labels are not pointer targets unless content says so.
class Text final : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  float fontSize = 24.0f;
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool wrap = true;
  int maxLines = 0;  // 0: as many as the text takes

  Text() { raycastTarget = false; }
  void Deserialize(FieldReader& fields) override;
  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace platform
