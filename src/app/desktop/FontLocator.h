#pragma once
#include <string>

#include "app/draw/Painter.h"

namespace app {

// Finds the font files the painter draws with: a copy in the content folder's Fonts/ wins (a
// bundled font), else fontconfig's match for DejaVu Sans, wherever the distribution keeps it.
// The answer is kept for the process; an empty path means there is no font at all.
class FontLocator {
 public:
  static constexpr const char* kFamily = "DejaVu Sans";

  static const std::string& PathFor(FontWeight weight);
  // What was looked for, for the message when nothing was found.
  static std::string Description(FontWeight weight);

 private:
  static std::string Locate(FontWeight weight);
  static std::string AskFontconfig(FontWeight weight);
};

}  // namespace app
