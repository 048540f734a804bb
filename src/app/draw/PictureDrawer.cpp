/*
 * Turns a sprite name into drawing calls, choosing by the name's prefix between an item icon, a
 * stage miniature and a fighter portrait. Icons come from a small built-in table. The other two
 * load a blueprint, search its JSON for the component that holds the look, and pass that look to
 * the drawers used for the street. Looks that were read are kept in a static table per look type,
 * so later frames skip the parsing. A name or blueprint that yields nothing comes back as false.
 */
#include "app/draw/PictureDrawer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app/draw/BackdropDrawer.h"
#include "app/draw/EffectDrawer.h"
#include "app/draw/FigureDrawer.h"
#include "app/draw/OffsetPainter.h"
#include "app/draw/StreetPropDrawer.h"
#include "platform/Log.h"
#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace app {
namespace {

using Shape = platform::PropLook::Shape;

constexpr std::string_view kIconPrefix = "UI/Icons/";
constexpr std::string_view kStagePrefix = "Stages/";
constexpr Color kIconDisc{236, 239, 241};
constexpr Color kIconInk{38, 30, 28};

// Multiplies channel by channel, alpha included. Adding 127 before dividing by 255 rounds to
// nearest: 200 under a tint of 128 gives 25727 / 255 = 100. A white opaque tint changes nothing
// and a black one leaves only the alpha.
Color Tinted(Color c, Color tint) {
  auto ch = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
  return Color(ch(c.r, tint.r), ch(c.g, tint.g), ch(c.b, tint.b), ch(c.a, tint.a));
}

// An item's look as an icon: its prop shape, its colour and how much of the disc it fills.
struct Icon {
  Shape shape;
  Color fill;
  float width;  // fractions of the disc's diameter
  float height;
};

std::optional<Icon> IconFor(std::string_view name) {
  if (name == "Bat") return Icon{Shape::Bat, Color(200, 150, 90), 0.78f, 0.2f};
  if (name == "Knife") return Icon{Shape::Knife, Color(176, 190, 197), 0.7f, 0.3f};
  if (name == "Gun") return Icon{Shape::Gun, Color(69, 90, 100), 0.62f, 0.5f};
  if (name == "Fists") return Icon{Shape::Fist, Color(212, 160, 23), 0.56f, 0.5f};
  if (name == "Health") return Icon{Shape::Health, Color(229, 57, 53), 0.58f, 0.48f};
  return std::nullopt;
}

// Three discs shrinking around one centre make rim, face and middle; the small one up and to the
// left is a glint. They overlap, so the order from large to small matters.
void DrawCoin(Painter& painter, const RectF& box, Color tint) {
  const PointF c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
  const float r = std::min(box.w, box.h) * 0.5f;
  painter.FillCircle(c, r, Tinted(Color(184, 134, 11), tint));
  painter.FillCircle(c, r * 0.82f, Tinted(Color(255, 193, 7), tint));
  painter.FillCircle(c, r * 0.55f, Tinted(Color(255, 224, 130), tint));
  painter.FillCircle({c.x - r * 0.3f, c.y - r * 0.32f}, r * 0.14f, Tinted(Color(255, 255, 255, 210), tint));
}

bool DrawIcon(Painter& painter, std::string_view name, const RectF& box, Color tint) {
  if (name == "Coin") {
    DrawCoin(painter, box, tint);
    return true;
  }
  const std::optional<Icon> icon = IconFor(name);
  if (!icon) return false;
  const PointF c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
  const float d = std::min(box.w, box.h);
  painter.FillCircle(c, d * 0.5f, Tinted(kIconDisc, tint));
  // Both fractions are of the disc's diameter, not of the box, so an icon keeps its proportions in
  // a box that is not square. In a 100 by 60 box d is 60, and the bat becomes 46.8 by 12, centred
  // on the disc.
  const RectF shape{c.x - d * icon->width * 0.5f, c.y - d * icon->height * 0.5f, d * icon->width, d * icon->height};
  EffectDrawer::DrawPropShape(painter, icon->shape, shape, Tinted(icon->fill, tint), Tinted(kIconInk, tint),
                              std::max(1.5f, d * 0.03f));
  return true;
}

// Depth first: a node's own components are tried before its children, and the first match wins.
// The pointer leads into the caller's JSON, so it is good only while that document lives.
const nlohmann::json* FindComponent(const nlohmann::json& node, const char* type) {
  if (!node.is_object()) return nullptr;
  if (auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (component.is_object() && component.value("type", "") == type) return &component;
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children) {
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
    }
  }
  return nullptr;
}

// The look of type `Look` a blueprint authors, or null. Reading it costs more than drawing it,
// and a picture is drawn every frame: each blueprint's is read once, again only when the
// blueprint was loaded anew.
template <typename Look>
const Look* AuthoredLook(const std::string& blueprintPath, const char* type) {
  struct Read {
    // Weak, so this table does not keep an old blueprint alive. Once that blueprint is gone,
    // lock() gives null, which cannot equal the one just loaded, and the look is read again.
    std::weak_ptr<const platform::Prefab> from;
    std::unique_ptr<Look> look;
  };
  static std::unordered_map<std::string, Read> read;
  const auto blueprint = platform::Resources::LoadPrefab(blueprintPath);
  if (!blueprint) return nullptr;
  Read& entry = read[blueprintPath];
  if (entry.from.lock() == blueprint) return entry.look.get();
  // Recorded before the search and the parse, so a blueprint with no such component, or with one
  // that fails to parse, is remembered as null and not tried again every frame. This also frees
  // the previous look, so pointers returned earlier must not be held across a reload.
  entry = {blueprint, nullptr};
  const nlohmann::json* authored = FindComponent(blueprint->root(), type);
  if (!authored) return nullptr;
  auto look = std::make_unique<Look>();
  try {
    platform::FieldReader fields(*authored, blueprint->file(), "", nullptr);
    look->Deserialize(fields);
  } catch (const platform::ContentError&) {
    return nullptr;  // the content check names it; the shape keeps its initial meanwhile
  }
  entry.look = std::move(look);
  return entry.look.get();
}

bool DrawPortrait(Painter& painter, const std::string& blueprintPath, const RectF& box) {
  const auto* look = AuthoredLook<platform::FigureLook>(blueprintPath, "FigureLook");
  if (!look) return false;
  FigureDrawer::DrawPortrait(painter, *look, box);
  return true;
}

// A stage's picture is its own backdrop, framed on the start of the street.
bool DrawStagePicture(Painter& painter, const std::string& stagePath, const RectF& box) {
  const auto* look = AuthoredLook<platform::BackdropLook>(stagePath, "BackdropLook");
  // Below one pixel the casts to int would give the view a zero width or height.
  if (!look || box.w < 1.0f || box.h < 1.0f) return false;
  WorldView view;
  view.width = static_cast<int>(box.w);
  view.height = static_cast<int>(box.h);
  // The box's height always covers 7.2 world units, so a box 144 pixels high gets 20 pixels per
  // unit. Its width then decides how much of the street shows around the centre, 10 units in from
  // the left end.
  view.pixelsPerUnit = box.h / 7.2f;
  view.centreX = look->left + 10.0f;
  OffsetPainter framed(painter, {box.x, box.y});
  // The backdrop draws as if the box were a whole screen, so it has to be cut at the edges. Clips
  // do not nest: this replaces a clip the caller had set, and afterwards none is left.
  framed.SetClip({0.0f, 0.0f, box.w, box.h});
  BackdropDrawer::Draw(framed, *look, view);
  StreetPropDrawer::DrawForeground(framed, *look, view);
  framed.ClearClip();
  return true;
}

}  // namespace

// A name with neither an icon nor a stage or street prefix is taken as a blueprint path, so the
// portrait has to come last.
bool PictureDrawer::Draw(Painter& painter, const std::string& sprite, const RectF& box, Color tint) {
  if (sprite.starts_with(kIconPrefix))
    return DrawIcon(painter, std::string_view(sprite).substr(kIconPrefix.size()), box, tint);
  if (sprite.starts_with(kStagePrefix) || sprite.starts_with(platform::Resources::kStreetsPrefix)) {
    return DrawStagePicture(painter, sprite, box);
  }
  return DrawPortrait(painter, sprite, box);
}

}  // namespace app
