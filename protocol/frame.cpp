/*
 * Big-endian access to frame bytes, on which header building, frame building and reply checks all
 * rest. Two private helpers bound every single byte access: a read past the end yields zero and a
 * write past the end is dropped. A short buffer therefore never overruns; it only reads or writes
 * less.
 */
#include "protocol/frame.h"

#include <algorithm>

namespace kvr::proto {
namespace {

// A GetU32 at offset 4 of a 6-byte span yields bytes 4 and 5 followed by two zeros.
std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

void SetByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) bytes[offset] = value;
}

}  // namespace

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{ByteAt(bytes, offset)} << 24) |
           (std::uint32_t{ByteAt(bytes, offset + 1)} << 16) |
           (std::uint32_t{ByteAt(bytes, offset + 2)} << 8) | std::uint32_t{ByteAt(bytes, offset + 3)};
}

std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Both bytes are promoted to int before the shift, so the high byte survives; the cast then
    // trims the result back to 16 bits.
    return static_cast<std::uint16_t>((ByteAt(bytes, offset) << 8) | ByteAt(bytes, offset + 1));
}

std::uint32_t GetU24(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Bytes AB CD EF read as 0x00ABCDEF.
    return (std::uint32_t{ByteAt(bytes, offset)} << 16) |
           (std::uint32_t{ByteAt(bytes, offset + 1)} << 8) | std::uint32_t{ByteAt(bytes, offset + 2)};
}

void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    SetByte(bytes, offset, static_cast<std::uint8_t>(value >> 24));
    SetByte(bytes, offset + 1, static_cast<std::uint8_t>(value >> 16));
    SetByte(bytes, offset + 2, static_cast<std::uint8_t>(value >> 8));
    SetByte(bytes, offset + 3, static_cast<std::uint8_t>(value));
}

void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    SetByte(bytes, offset, static_cast<std::uint8_t>(value >> 8));
    SetByte(bytes, offset + 1, static_cast<std::uint8_t>(value));
}

std::array<std::uint8_t, kHeaderSize> EncodeHeader(const FrameHeader& header) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    PutU32(bytes, 0, header.command);
    PutU32(bytes, 4, header.length);
    return bytes;
}

std::optional<FrameHeader> DecodeHeader(std::span<const std::uint8_t> bytes) {
    // Unlike the Get functions, a short buffer gives nullopt rather than zero-filled fields.
    if (bytes.size() < kHeaderSize) return std::nullopt;
    return FrameHeader{GetU32(bytes, 0), GetU32(bytes, 4)};
}

std::vector<std::uint8_t> BuildFrame(std::uint32_t command, std::span<const std::uint8_t> data) {
    // For 3 data bytes the frame is 11 bytes long with a length field of 3.
    std::vector<std::uint8_t> frame(kHeaderSize + data.size(), 0);
    PutU32(frame, 0, command);
    PutU32(frame, 4, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), frame.begin() + kHeaderSize);
    return frame;
}

std::span<const std::uint8_t> FrameData(std::span<const std::uint8_t> frame) {
    // The min keeps the subspan offset in range, so a frame shorter than 8 bytes gives an empty
    // span.
    return frame.subspan(std::min(frame.size(), kHeaderSize));
}

void SetFrameCommand(std::span<std::uint8_t> frame, std::uint32_t command) {
    PutU32(frame, 0, command);
}

bool HasCommand(std::span<const std::uint8_t> bytes, std::uint32_t command) {
    // The size test means fewer than 4 bytes never match, not even command 0, which zero-filled
    // reads would otherwise match.
    return bytes.size() >= 4 && GetU32(bytes, 0) == command;
}

bool ReplyMatches(std::span<const std::uint8_t> reply, std::uint32_t command,
                  std::optional<std::uint32_t> length) {
    if (!HasCommand(reply, command)) return false;
    if (!length) return true;
    // A reply of 4 to 7 bytes fails here instead of reading a zero length.
    return reply.size() >= kHeaderSize && GetU32(reply, 4) == *length;
}

std::array<std::uint8_t, kAnswerSize> BuildAnswer(std::uint32_t command, std::uint32_t length) {
    // Zero-initialised, so the eight bytes after the header stay zero.
    std::array<std::uint8_t, kAnswerSize> answer{};
    PutU32(answer, 0, command);
    PutU32(answer, 4, length);
    return answer;
}

}  // namespace kvr::proto
