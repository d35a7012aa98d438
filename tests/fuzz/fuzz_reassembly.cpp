// The accumulating receive of a configuration block: the bytes a gateway
// sends, cut into up to eight receives of up to 1216 bytes as the network
// might deliver them, fed to the stop rule; the reply it completes goes to
// the block reader of the mode its command names.
// Properties: the rule says complete exactly when 8 + the low 16 bits of the
// length field have arrived; once complete it stays complete; where the
// stream is cut does not change how many bytes complete it; the reader takes
// a complete reply only when it holds the whole block of its mode.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/reassembly.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

std::size_t ReferenceSize(std::span<const std::uint8_t> received) {
    if (received.size() < kHeaderSize) return kHeaderSize;
    return kHeaderSize + ((std::size_t{received[6]} << 8) | received[7]);
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvr::proto;
    FuzzedDataProvider provider(data, size);
    std::vector<std::size_t> cuts;
    for (int i = 0; i < kMaxBlockReceives; ++i) {
        cuts.push_back(provider.ConsumeIntegralInRange<std::size_t>(1, kBlockChunkSize));
    }
    const std::vector<std::uint8_t> stream = provider.ConsumeRemainingBytes<std::uint8_t>();

    // The announced size depends on the first 8 bytes only, so the stream
    // completes at one place whatever the cuts are.
    const std::size_t announced = ReferenceSize(stream);
    KVR_FUZZ_CHECK(AnnouncedReplySize(stream) == announced, "announced size");

    std::vector<std::uint8_t> received;
    std::size_t offset = 0;
    bool complete = false;
    for (const std::size_t cut : cuts) {
        const std::size_t n = std::min(cut, stream.size() - offset);
        // Each receive copies into an exactly sized chunk, as a socket fills
        // its buffer, so a read past the bytes received is caught.
        const std::vector<std::uint8_t> chunk(stream.begin() + static_cast<std::ptrdiff_t>(offset),
                                              stream.begin() + static_cast<std::ptrdiff_t>(offset + n));
        offset += n;
        received.insert(received.end(), chunk.begin(), chunk.end());
        const std::span<const std::uint8_t> view(received);
        KVR_FUZZ_CHECK(AnnouncedReplySize(view) == ReferenceSize(view), "announced so far");
        const bool nowComplete = CheckBlockProgress(view) == BlockProgress::kComplete;
        KVR_FUZZ_CHECK(nowComplete == (received.size() >= ReferenceSize(view)), "stop rule");
        KVR_FUZZ_CHECK(!complete || nowComplete, "complete stays complete");
        complete = nowComplete;
        if (complete || n == 0) break;
    }
    if (received.size() >= announced) KVR_FUZZ_CHECK(complete, "complete when announced bytes arrived");
    if (!complete) return 0;

    // The reply as the read hands it on.
    for (const int mode : {kvr::kUserMode, kvr::kBackgroundMode}) {
        if (!HasCommand(received, ReadCommand(mode))) continue;
        kvr::CConfiguration configuration;
        const bool filled = FillConfigurationFromBlock(received, mode, configuration);
        KVR_FUZZ_CHECK(filled == (received.size() >= BlockSize(mode)), "block taken");
        if (filled) kvr::fuzz::CheckTextLimits(configuration);
    }
    return 0;
}
