// The stored inventory record's reader and writer; see RecordRoundTrip.h.
#include "RecordRoundTrip.h"
#include "progress/Inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::RecordRoundTrip<game::Inventory>(data, size, "items",
                                                        [](const game::Inventory& r) { return r.items.size(); });
}
