// The background configuration block (164 bytes with the header): the reply a
// gateway sends to a read and the write request built from a configuration.
// The properties are described in support/block_round_trip.h.
#include <cstddef>
#include <cstdint>
#include <span>

#include "support/block_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvr::fuzz::CheckReplyRoundTrip(std::span<const std::uint8_t>(data, size), kvr::kBackgroundMode);
    FuzzedDataProvider provider(data, size);
    kvr::fuzz::CheckBuiltBlock(provider, kvr::kBackgroundMode);
    return 0;
}
