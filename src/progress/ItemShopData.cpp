/*
 * Copies each authored field into the member of the same name, so a key changed here no longer
 * matches content written with the old one.
 */
#include "progress/ItemShopData.h"

#include "platform/resources/FieldReader.h"

namespace game {

void ItemShopData::Deserialize(platform::FieldReader& fields) {
  fields.Read("itemId", itemId);
  fields.Read("itemValue", itemValue);
  fields.Read("itemName", itemName);
  fields.Read("itemImage", itemImage);
  fields.Read("itemDescription", itemDescription);
  fields.Read("itemCount", itemCount);
  fields.Read("locked", locked);
  fields.Read("selected", selected);
}

}  // namespace game
