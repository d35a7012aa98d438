// The 8-byte frame header and the big-endian field access every codec reads
// through. Properties: a header decodes exactly from 8 bytes on and encodes
// back to those bytes; the field readers agree with a byte-by-byte reference
// at every offset, reading missing bytes as zero and never past the input;
// the writers touch nothing past the end; a built frame decodes to its
// command, its data length and its data.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/frame.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

std::uint32_t Reference(std::span<const std::uint8_t> bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(i);
        value = (value << 8) | (at < bytes.size() ? bytes[at] : 0u);
    }
    return value;
}

void Check(std::span<const std::uint8_t> bytes) {
    const std::optional<FrameHeader> header = DecodeHeader(bytes);
    KVR_FUZZ_CHECK(header.has_value() == (bytes.size() >= kHeaderSize), "header taken");
    if (header) {
        const auto encoded = EncodeHeader(*header);
        KVR_FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin()), "header bytes");
        KVR_FUZZ_CHECK(header->DataLength() == (header->length & 0xFFFFu), "data length");
        KVR_FUZZ_CHECK(HasCommand(bytes, header->command), "command");
    }
    KVR_FUZZ_CHECK(HasCommand(bytes, Reference(bytes, 0, 4)) == (bytes.size() >= 4), "has command");

    // Every offset up to a little past the end.
    for (std::size_t at = 0; at <= bytes.size() + 4 && at < 96; ++at) {
        KVR_FUZZ_CHECK(GetU32(bytes, at) == Reference(bytes, at, 4), "GetU32");
        KVR_FUZZ_CHECK(GetU24(bytes, at) == Reference(bytes, at, 3), "GetU24");
        KVR_FUZZ_CHECK(GetU16(bytes, at) == Reference(bytes, at, 2), "GetU16");
    }

    // Writers at and past the end of an exactly sized copy (ASan watches the
    // end), then read back what landed inside.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    const std::uint32_t value = Reference(bytes, 0, 4) ^ 0xA5C3E1F7u;
    for (std::size_t at = copy.size() > 6 ? copy.size() - 6 : 0; at <= copy.size() + 2; ++at) {
        std::vector<std::uint8_t> target = copy;
        PutU32(target, at, value);
        for (std::size_t i = 0; i < 4; ++i) {
            if (at + i < target.size()) {
                KVR_FUZZ_CHECK(target[at + i] == static_cast<std::uint8_t>(value >> (24 - 8 * i)), "PutU32");
            }
        }
        PutU16(target, at, static_cast<std::uint16_t>(value));
    }

    const std::uint32_t command = Reference(bytes, 0, 4);
    const std::vector<std::uint8_t> frame = BuildFrame(command, bytes);
    const std::optional<FrameHeader> built = DecodeHeader(frame);
    KVR_FUZZ_CHECK(built && built->command == command && built->length == bytes.size(), "built header");
    KVR_FUZZ_CHECK(frame.size() == kHeaderSize + bytes.size() &&
                       std::equal(bytes.begin(), bytes.end(), frame.begin() + kHeaderSize),
                   "built data");
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvr::proto::Check(std::span<const std::uint8_t>(data, size));
    return 0;
}
