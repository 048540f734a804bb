#pragma once
#include <filesystem>
#include <string>

#include "app/streets/KeptPlayerStreets.h"

namespace app {

// Player streets in the browser. The page's file system is emptied by a reload, so the streets
// live in the browser's storage (KeptPlayerStreets) and are written back under streets/<name>/
// before the street select is built. The select's "Load a street…" opens the page's file picker
// (page/rumblerow-page.js owns it), and the files the player picks come back through Take.
class WebPlayerStreets {
 public:
  explicit WebPlayerStreets(std::filesystem::path streetsFolder) : kept_(std::move(streetsFolder)) {}

  // The kept streets back in the folder and found, and the select's control wired to the picker.
  void Mount();
  // What the page read of the picked files, as JSON: [{"name", "bytes", "text"}, ...]. Tells
  // the street select what became of them.
  void Take(const std::string& picked);

 private:
  KeptPlayerStreets kept_;
};

}  // namespace app
