/*
 * Reads a prop's shape, colours, size and flags from its content fields, then checks the size.
 */
#include "platform/render/PropLook.h"

#include "platform/resources/FieldReader.h"

namespace platform {

void PropLook::Deserialize(FieldReader& fields) {
  fields.ReadEnum("shape", shape,
                  {{"box", Shape::Box},
                   {"crate", Shape::Crate},
                   {"barrel", Shape::Barrel},
                   {"bat", Shape::Bat},
                   {"knife", Shape::Knife},
                   {"gun", Shape::Gun},
                   {"fist", Shape::Fist},
                   {"bullet", Shape::Bullet},
                   {"health", Shape::Health}});
  Color::Read(fields, "color", color);
  Color::Read(fields, "outline", outline);
  fields.Read("size", size);
  fields.Read("shadow", shadow);
  fields.Read("bob", bob);
  // Checked after reading, on the stored value. A side of exactly 50 passes and a side of 0 does
  // not: 50 by 0.1 is accepted, 0 by 1 is reported under "size".
  if (size.x <= 0.0f || size.y <= 0.0f || size.x > 50.0f || size.y > 50.0f) {
    fields.Fail("size", "both sides must be above 0 and at most 50 units");
  }
}

}  // namespace platform
