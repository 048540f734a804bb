#include "platform/ui/Graphic.h"

#include "platform/resources/FieldReader.h"

namespace platform {

void Graphic::Deserialize(FieldReader& fields) {
  Color::Read(fields, "color", color);
  fields.Read("raycastTarget", raycastTarget);
  // Images start hidden in places (a fader's overlay, a lock mark) while their object is active.
  bool on = enabled();
  fields.Read("enabled", on);
  SetEnabled(on);
}

}  // namespace platform
