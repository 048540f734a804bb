// The stored options record's reader and writer; see RecordRoundTrip.h.
#include "RecordRoundTrip.h"
#include "progress/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::RecordRoundTrip<game::Options>(data, size, nullptr,
                                                      [](const game::Options& r) { return std::size_t{0}; });
}
