#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Loads every file under the content root the way the game would and reports each problem
// with its file: JSON that does not parse, blueprints and scenes that do not build (unknown
// components, fields of the wrong type, references to objects that are not there), data
// assets that do not load, unknown fields.
class ContentValidator {
 public:
  struct Problem {
    std::string file;
    std::string message;
  };

  std::vector<Problem> Validate(const std::filesystem::path& root);
  int filesChecked() const { return filesChecked_; }

 private:
  void CheckJson(const std::filesystem::path& root, const std::filesystem::path& file);
  std::vector<Problem> problems_;
  int filesChecked_ = 0;
};

}  // namespace app
