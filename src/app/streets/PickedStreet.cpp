/*
 * Works out a street's folder layout from loose files, using only the references in their JSON.
 * From goes in stages: the count, then names and sizes, parsing, the street's name, and the place
 * of each file. A stage starts only when those before it found no problem, since it relies on what
 * they established. The loops over the files carry on after a problem, so one pick can report
 * several. Nothing is written to disk here; the result is a map from path to text.
 */
#include "app/streets/PickedStreet.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "enemies/PlayerStreets.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/ContentParser.h"
#include "platform/resources/Resources.h"
#include "platform/storage/GuardedFile.h"

namespace app {
namespace {

// Stems without the extension. Files of these names go to the top of the folder without any
// reference having to name them.
constexpr const char* kTopFiles[] = {"Stage", "StageData", "Waves"};
constexpr const char* kExtension = ".json";

// What follows "streets/" in every text of |json| that starts so.
void CollectReferences(const nlohmann::json& json, std::vector<std::string>& found) {
  const std::string prefix = platform::Resources::kStreetsPrefix;
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    // Matches at the very start of the text only: "streets/Dock/Enemies/Bouncer" gives
    // "Dock/Enemies/Bouncer".
    if (text.rfind(prefix, 0) == 0) found.push_back(text.substr(prefix.size()));
  } else if (json.is_structured()) {
    // Walks the elements of an array and the values of an object; the object's keys are not looked
    // at.
    for (const auto& value : json) CollectReferences(value, found);
  }
}

bool PlainPath(const std::string& path) {
  std::istringstream parts(path);
  std::string part;
  int count = 0;
  while (std::getline(parts, part, '/')) {
    if (!game::PlayerStreets::IsPlainName(part)) return false;
    ++count;
  }
  // getline reports no empty part after a last slash, so "Enemies/" would pass as "Enemies"
  // without the second test. The count comes first because back() must not be called on an empty
  // path.
  return count > 0 && path.back() != '/';
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsTopFile(const std::string& stem) {
  return std::any_of(std::begin(kTopFiles), std::end(kTopFiles), [&](const char* top) { return stem == top; });
}

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

PickedStreet PickedStreet::From(const std::vector<File>& picked) {
  PickedStreet street;
  if (picked.empty()) {
    street.problems.push_back({"", "no file was picked"});
    return street;
  }
  if (picked.size() > kMaxFiles) {
    street.problems.push_back(
        {"", std::to_string(picked.size()) + " files were picked; a street has at most " + std::to_string(kMaxFiles)});
    return street;
  }
  // Holds the names that passed the other tests. Two files of one name would land on the same
  // path, and the later would overwrite the earlier.
  std::set<std::string> seen;
  for (const File& file : picked) {
    const auto dot = file.name.rfind('.');
    const std::string stem = dot == std::string::npos ? file.name : file.name.substr(0, dot);
    if (dot == std::string::npos || file.name.substr(dot) != kExtension) {
      street.problems.push_back({file.name, "not one of a street's files: those are JSON (.json)"});
    } else if (!game::PlayerStreets::IsPlainName(stem)) {
      street.problems.push_back({file.name, "a street's file name holds 1 to 40 letters, digits, - or _, then .json"});
    } else if (file.bytes > platform::ContentParser::kMaxFileBytes) {
      // Judged by the size told with the file, not by its text, which may be missing when the file
      // was too large to read.
      street.problems.push_back(
          {file.name, platform::GuardedFile::TooLargeMessage(platform::ContentParser::kMaxFileBytes)});
    } else if (!seen.insert(file.name).second) {
      street.problems.push_back({file.name, "picked twice"});
    }
  }
  if (!street.problems.empty()) return street;
  // Gathered from all files before any is placed, as the file that names a path may come after the
  // one that belongs there.
  std::vector<std::string> references;
  for (const File& file : picked) {
    try {
      CollectReferences(platform::ContentParser::Parse(file.text, file.name), references);
    } catch (const platform::ContentError& error) {
      // As the validator would say it, without the file's name in front.
      street.problems.push_back({file.name, std::string(error.what()).substr(file.name.size() + 2)});
    }
  }
  if (!street.problems.empty()) return street;
  // Must come before NamedPaths, which drops the part before the first slash without looking at
  // it. That is right only once all references are known to share one name.
  street.FindName(references, picked.front().name);
  if (!street.problems.empty()) return street;
  const auto named = street.NamedPaths(references);
  for (const File& file : picked) street.Place(file, named);
  if (!street.problems.empty()) {
    // Some files may have been placed before the problem came up; a refused pick must not hand out
    // half a street.
    street.name.clear();
    street.files.clear();
  }
  return street;
}

void PickedStreet::FindName(const std::vector<std::string>& references, const std::string& firstFile) {
  std::set<std::string> names;
  // "Dock/Waves" and "Dock/Enemies/Bouncer" both give "Dock", so a sound pick leaves exactly one
  // name in the set.
  for (const std::string& reference : references) names.insert(reference.substr(0, reference.find('/')));
  if (names.empty()) {
    problems.push_back({firstFile,
                        "none of the files names its street: a street's files name each other as "
                        "\"streets/NAME/...\" (Stage.json's \"stageData\", StageData.json's \"waveData\")"});
  } else if (names.size() > 1) {
    problems.push_back({"", "the files name more than one street (" + Listed({names.begin(), names.end()}) +
                                "): pick the files of one street"});
  } else if (!game::PlayerStreets::IsPlainName(*names.begin())) {
    problems.push_back({"", "the files name their street \"" + *names.begin() +
                                "\": a street's name holds 1 to 40 letters, digits, - or _"});
  } else {
    name = *names.begin();
  }
}

std::vector<std::string> PickedStreet::NamedPaths(const std::vector<std::string>& references) {
  std::set<std::string> paths;
  for (const std::string& reference : references) {
    const std::string path = reference.substr(reference.find('/') + 1);
    // A path that is not plain is dropped without a message; a file that only such a path names is
    // refused later, in Place. The set matters as well: a path named twice must count as one
    // candidate there.
    if (PlainPath(path)) paths.insert(path);
  }
  return {paths.begin(), paths.end()};
}

void PickedStreet::Place(const File& file, const std::vector<std::string>& named) {
  // Cuts by length alone, since From has already made sure of the extension.
  const std::string stem = file.name.substr(0, file.name.size() - std::string(kExtension).size());
  if (IsTopFile(stem)) {
    files[file.name] = file.text;
    return;
  }
  std::vector<std::string> places;
  // The picker gives no folder, so candidates are found by the last part. "Enemies/Bouncer" alone
  // settles where Bouncer.json goes; with "Props/Bouncer" named too, the bare name cannot tell
  // which is meant.
  std::copy_if(named.begin(), named.end(), std::back_inserter(places),
               [&](const std::string& path) { return LastPart(path) == stem && !IsTopFile(path); });
  if (places.empty()) {
    problems.push_back(
        {file.name, "not one of the street's files: none of them names \"streets/" + name + "/.../" + stem + "\""});
  } else if (places.size() > 1) {
    problems.push_back({file.name, "the street names more than one file of this name (" + Listed(places) +
                                       "); picked as files, a street needs a name for each"});
  } else {
    // References carry no extension, so it is put back. No other file can take this path, because
    // file names are unique within a pick.
    files[places.front() + kExtension] = file.text;
  }
}

}  // namespace app
