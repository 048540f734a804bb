// The stored characters record's reader and writer; see RecordRoundTrip.h.
#include "RecordRoundTrip.h"
#include "progress/Characters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::RecordRoundTrip<game::Characters>(data, size, "characters",
                                                         [](const game::Characters& r) { return r.characters.size(); });
}
