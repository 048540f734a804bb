// The language file reader: any text gives a dictionary whose keys and values hold no line
// break and no "=", no key starts with "#", and writing the dictionary back as key=value lines
// reads back to the same dictionary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ui/LanguajeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::LanguajeManager::Dictionary dictionary;
  game::LanguajeManager::FillDictionary(text, dictionary, "fuzz.txt");
  std::string written = "# written back\n";
  for (const auto& [key, value] : dictionary) {
    if (key.find_first_of("=\n") != std::string::npos || value.find_first_of("=\n") != std::string::npos) {
      fuzz_support::Fail("a line break or '=' inside a key or value", key + "=" + value);
    }
    if (!key.empty() && key[0] == '#') fuzz_support::Fail("a comment read as a key", key);
    written += key + "=" + value + "\n";
  }
  game::LanguajeManager::Dictionary again;
  game::LanguajeManager::FillDictionary(written, again, "written.txt");
  if (again != dictionary) fuzz_support::Fail("written dictionary reads back differently", written);
  return 0;
}
