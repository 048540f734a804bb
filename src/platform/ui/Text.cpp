/*
 * Reads a label's authored content and layout settings, after the ones Graphic reads for itself.
 */
#include "platform/ui/Text.h"

#include "platform/resources/FieldReader.h"

namespace platform {

void Text::Deserialize(FieldReader& fields) {
  Graphic::Deserialize(fields);
  fields.Read("text", text);
  // The size must be above zero, whereas maxLines below may be zero because that stands for no
  // limit.
  fields.Read("fontSize", fontSize, Range::Positive());
  fields.ReadEnum("alignment", alignment,
                  {{"UpperLeft", Alignment::UpperLeft},
                   {"UpperCenter", Alignment::UpperCenter},
                   {"UpperRight", Alignment::UpperRight},
                   {"MiddleLeft", Alignment::MiddleLeft},
                   {"MiddleCenter", Alignment::MiddleCenter},
                   {"MiddleRight", Alignment::MiddleRight},
                   {"LowerLeft", Alignment::LowerLeft},
                   {"LowerCenter", Alignment::LowerCenter},
                   {"LowerRight", Alignment::LowerRight}});
  // Bold, wrap and maxLines are independent of each other and of the alignment read above.
  fields.Read("bold", bold);
  fields.Read("wrap", wrap);
  fields.Read("maxLines", maxLines, Range::NotNegative());
}

}  // namespace platform
