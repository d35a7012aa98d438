#pragma once
// The stop rule of the accumulating receive of a configuration block: the
// reply is complete once 8 header bytes plus the header's length have
// arrived. The gateway's side receives its requests by the same rule. Pure
// functions over the bytes received so far.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kvr::proto {

// At most this many receives of at most this many bytes make one reply.
inline constexpr int kMaxBlockReceives = 8;
inline constexpr std::size_t kBlockChunkSize = 1216;

enum class BlockProgress { kNeedMore, kComplete };

// The number of bytes the reply announces: 8 plus the low 16 bits of its
// length field; 8 while fewer than 8 bytes have arrived.
std::size_t AnnouncedReplySize(std::span<const std::uint8_t> received);

// kComplete when |received| holds at least the announced reply.
BlockProgress CheckBlockProgress(std::span<const std::uint8_t> received);

// The size of the first whole frame at the start of |received|: 8 plus the
// low 16 bits of its length field, with the data counted up to at most
// |maxDataLength| bytes (a receiver that takes no more data than that reads
// what follows as the next frame). nullopt while that many bytes have not
// all arrived.
std::optional<std::size_t> WholeFrameSize(std::span<const std::uint8_t> received,
                                          std::size_t maxDataLength);

}  // namespace kvr::proto
