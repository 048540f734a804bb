/*
 * Reads a figure's appearance and keeps the authored JSON so that another look can be put on
 * later. Deserialize reads the authored look, tries each variant through the same ReadAppearance
 * to catch mistakes at load time, and stores them all in a shared record. Wear then works from
 * that record, reading the authored look first and the chosen variant over it.
 */
#include "platform/render/FigureLook.h"

#include "platform/resources/FieldReader.h"
#include "platform/resources/SharedByContent.h"

namespace platform {

// Matches the exact, case-sensitive name. The result alone cannot tell "none" from an unknown
// name, so a caller that cares passes known.
FigureLook::Weapon FigureLook::WeaponFromName(const std::string& name, bool* known) {
  struct Entry {
    const char* name;
    Weapon weapon;
  };
  static constexpr Entry kNames[] = {
      {"none", Weapon::None}, {"", Weapon::None}, {"bat", Weapon::Bat}, {"knife", Weapon::Knife}, {"gun", Weapon::Gun}};
  for (const Entry& e : kNames) {
    if (name == e.name) {
      if (known) *known = true;
      return e.weapon;
    }
  }
  if (known) *known = false;
  return Weapon::None;
}

void FigureLook::Deserialize(FieldReader& fields) {
  ReadAppearance(fields);
  std::vector<nlohmann::json> variants;
  fields.ReadEach("variants", [this, &variants](FieldReader& variant) {
    ReadAppearance(variant);  // checked now, so wearing it later cannot fail
    // Runs after ReadAppearance, which marks the keys it looks up; what is left is a misspelling
    // or a field that a variant cannot have, such as a nested "variants".
    if (const auto typos = variant.UnreadKeys(); !typos.empty()) {
      variant.Fail(typos.front(), "not a field of a look");
    }
    variants.push_back(variant.node());
  });
  // The lambda may move the local list into the record, so from here on the variants are read
  // through authored_.
  authored_ = SharedByContent<Authored>::Get(fields.node(), [&] {
    return Authored{fields.node(), std::move(variants)};
  });
  // The checks above wrote variant values into the fields, so the authored values are read over
  // them again.
  if (!authored_->variants.empty()) Wear(0);
}

void FigureLook::Wear(size_t index) {
  // Nothing is stored until Deserialize has run, so an earlier call leaves the fields alone.
  if (!authored_) return;
  FieldReader authored(authored_->look, "", "", nullptr);
  ReadAppearance(authored);
  // Index 1 is variants[0]. With two variants, 3 is past the end and the authored look stays on.
  if (index == 0 || index > authored_->variants.size()) return;
  FieldReader variant(authored_->variants[index - 1], "", "", nullptr);
  ReadAppearance(variant);
}

// Fields that are not named keep their current value, which is what lets a variant lie over the
// authored look.
void FigureLook::ReadAppearance(FieldReader& fields) {
  Color::Read(fields, "skin", skin);
  Color::Read(fields, "hair", hair);
  Color::Read(fields, "shirt", shirt);
  Color::Read(fields, "pants", pants);
  Color::Read(fields, "shoes", shoes);
  Color::Read(fields, "outline", outline);
  Color::Read(fields, "accent", accent);
  fields.ReadEnum("hairStyle", hairStyle,
                  {{"short", HairStyle::Short},
                   {"long", HairStyle::Long},
                   {"spiky", HairStyle::Spiky},
                   {"mohawk", HairStyle::Mohawk},
                   {"ponytail", HairStyle::Ponytail},
                   {"bald", HairStyle::Bald}});
  fields.Read("beard", beard);
  fields.Read("headband", headband);
  fields.Read("sleeveless", sleeveless);
  fields.Read("gloves", gloves);
  fields.Read("heightScale", heightScale);
  fields.Read("width", width);
  // With the base height of 1.8 this allows figures from 0.54 to 5.4 units tall.
  if (heightScale < 0.3f || heightScale > 3.0f) fields.Fail("heightScale", "must be from 0.3 to 3");
  if (width < 0.3f || width > 3.0f) fields.Fail("width", "must be from 0.3 to 3");
  // A variant that names no weapon keeps the one already set.
  if (fields.Has("weapon")) {
    std::string name;
    fields.Read("weapon", name);
    bool known = false;
    weapon = WeaponFromName(name, &known);
    if (!known) fields.Fail("weapon", "unknown weapon \"" + name + "\" (none, bat, knife or gun)");
  }
}

}  // namespace platform
