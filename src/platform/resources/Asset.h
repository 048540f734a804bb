#pragma once
#include <string>

namespace platform {

class FieldReader;

// A data resource read from a JSON file whose "type" names a registered asset class.
class Asset {
 public:
  virtual ~Asset() = default;
  virtual void Deserialize(FieldReader& fields) = 0;
  const std::string& resourcePath() const { return resourcePath_; }
  void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

 private:
  std::string resourcePath_;
};

// A plain text resource (language files).
class TextAsset {
 public:
  TextAsset(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  const std::string& resourcePath() const { return path_; }

 private:
  std::string path_;
  std::string text_;
};

}  // namespace platform
