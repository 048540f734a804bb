/*
 * Resolves a font weight to a file path, trying the content folder's copy first and a fontconfig
 * query second. PathFor hands out the cached result of Locate, which holds that order and calls
 * AskFontconfig only when the bundled file is absent. Description words the same search for a
 * message.
 */
#include "app/desktop/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "platform/resources/Resources.h"

namespace app {
namespace {

const char* BundledFile(FontWeight weight) {
  return weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::filesystem::path BundledPath(FontWeight weight) {
  return platform::Resources::contentRoot() / "Fonts" / BundledFile(weight);
}

}  // namespace

const std::string& FontLocator::PathFor(FontWeight weight) {
  // The first call looks up both weights, whichever one was asked for, and a font installed later
  // goes unnoticed until a restart.
  static std::string regular = Locate(FontWeight::Regular);
  static std::string bold = Locate(FontWeight::Bold);
  return weight == FontWeight::Bold ? bold : regular;
}

std::string FontLocator::Description(FontWeight weight) {
  return std::string(kFamily) + (weight == FontWeight::Bold ? " Bold" : "") + " (" + BundledPath(weight).string() +
         ", then fontconfig)";
}

std::string FontLocator::Locate(FontWeight weight) {
  std::error_code ec;
  const auto bundled = BundledPath(weight);
  // With an error_code, a missing or unreadable folder gives false instead of an exception.
  if (std::filesystem::is_regular_file(bundled, ec)) return bundled.string();
  return AskFontconfig(weight);
}

std::string FontLocator::AskFontconfig(FontWeight weight) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // SDL_ttf reads TrueType and OpenType outlines only.
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions must come before the match, since they fill in the configured rules and
  // defaults that FcFontMatch compares.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    // `file` points into `match`, so it is copied before the pattern is destroyed.
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace app
