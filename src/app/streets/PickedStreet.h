#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

// A street handed over as loose files: the browser's file picker gives each file's name, never
// its folder. The street's name is the one its files use for each other ("streets/NAME/..."):
// Stage.json, StageData.json and Waves.json go at the top of its folder, and every other file
// where those files name it ("streets/NAME/Enemies/Bouncer" takes Bouncer.json to
// Enemies/Bouncer.json). A name that is not plain, a file that is not JSON or over the content
// limit, JSON the content parser refuses, or a file no file of the street names, refuses the
// whole pick by that file's name.
class PickedStreet {
 public:
  static constexpr std::size_t kMaxFiles = 64;

  struct File {
    std::string name;          // as picked, without a folder
    std::uintmax_t bytes = 0;  // its size, told even when it was too large to be read
    std::string text;
  };
  struct Problem {
    std::string file;
    std::string message;
  };

  static PickedStreet From(const std::vector<File>& picked);

  bool taken() const { return problems.empty(); }

  std::string name;                          // the street's folder name
  std::map<std::string, std::string> files;  // path in that folder ("Enemies/Bouncer.json") → text
  std::vector<Problem> problems;             // any one: nothing is taken

 private:
  // The one street |references| ("<name>/<path>", each a text of the files that starts with
  // "streets/") name, or a problem.
  void FindName(const std::vector<std::string>& references, const std::string& firstFile);
  // The paths in the folder, without ".json", that |references| name.
  static std::vector<std::string> NamedPaths(const std::vector<std::string>& references);
  void Place(const File& file, const std::vector<std::string>& named);
};

}  // namespace app
