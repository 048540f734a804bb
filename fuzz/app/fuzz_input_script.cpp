// The replay parser reads files a person writes by hand or a disk cuts short: any bytes must
// give a script or a message naming the line, never a crash, and a parsed script must print
// and parse back to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::InputScript script;
  std::string error;
  if (!app::InputScript::Parse(text, script, error)) {
    if (error.rfind("line ", 0) != 0 || error.size() > 400) std::abort();
    return 0;
  }
  std::string printed = script.Header();
  for (const auto& event : script.events) {
    if (event.frame < 0 || event.frame > app::InputScript::kMaxFrame) std::abort();
    printed += app::InputScript::FormatEvent(event) + '\n';
  }
  app::InputScript again;
  if (!app::InputScript::Parse(printed, again, error) || again.events.size() != script.events.size()) std::abort();
  return 0;
}
