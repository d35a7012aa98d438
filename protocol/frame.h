#pragma once
// The 8-byte frame header shared by every request and reply on port 18801,
// the command numbers, and big-endian byte access written with shifts.
// Pure functions: no sockets, no state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kvr::proto {

// Command numbers. A reply carries its request's command. For the three
// operations of both modes the user command is the background one plus 32.
inline constexpr std::uint32_t DISCOVER_CMD = 3;
inline constexpr std::uint32_t READ_CMD_BACKGROUND = 5;
inline constexpr std::uint32_t READ_CMD_USER = 0x25;
inline constexpr std::uint32_t WRITE_CMD_BACKGROUND = 6;
inline constexpr std::uint32_t WRITE_CMD_USER = 0x26;
inline constexpr std::uint32_t PWD_CMD_BACKGROUND = 7;
inline constexpr std::uint32_t PWD_CMD_USER = 0x27;
inline constexpr std::uint32_t RESET_CMD = 10;

// TCP configuration port and UDP discovery port of a gateway.
inline constexpr std::uint16_t DEVICE_PORT = 18801;

inline constexpr std::size_t kHeaderSize = 8;

// The short answer a gateway gives to a password, write or reset request (and
// to a read it refuses): a header and eight zero bytes. Its length field is
// kAcceptedAnswerLength when the gateway accepted the request.
inline constexpr std::size_t kAnswerSize = 16;
inline constexpr std::uint32_t kAcceptedAnswerLength = 8;

// The eight-letter word that background password and reset frames carry.
inline constexpr std::string_view kTagWord = "Korvatek";

struct FrameHeader {
    std::uint32_t command = 0;
    std::uint32_t length = 0;  // bytes of data after the header
    friend bool operator==(const FrameHeader&, const FrameHeader&) = default;

    // Receivers use only the low 16 bits of the length field.
    std::uint16_t DataLength() const { return static_cast<std::uint16_t>(length & 0xFFFFu); }
};

// Big-endian readers and writers. A read past the end of |bytes| reads the
// missing bytes as zero; a write past the end of |bytes| writes nothing there.
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t GetU24(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value);
void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);

std::array<std::uint8_t, kHeaderSize> EncodeHeader(const FrameHeader& header);

// The header at the start of |bytes|; nullopt when fewer than 8 bytes.
std::optional<FrameHeader> DecodeHeader(std::span<const std::uint8_t> bytes);

// A whole frame: header with |command| and the data's length, then the data.
std::vector<std::uint8_t> BuildFrame(std::uint32_t command, std::span<const std::uint8_t> data);

// The data of a frame: every byte after the header (none when |frame| is no
// longer than the header).
std::span<const std::uint8_t> FrameData(std::span<const std::uint8_t> frame);

// Writes |command| over the command field of |frame| (as far as it reaches).
void SetFrameCommand(std::span<std::uint8_t> frame, std::uint32_t command);

// True when |bytes| starts with the four command bytes of |command|.
bool HasCommand(std::span<const std::uint8_t> bytes, std::uint32_t command);

// The one check of a reply against its request, used by every exchange: the
// reply echoes the request's |command| in its first four bytes and, when the
// exchange expects a |length|, carries it in the next four. A reply too short
// to hold a checked field does not match; bytes after the checked fields play
// no part.
bool ReplyMatches(std::span<const std::uint8_t> reply, std::uint32_t command,
                  std::optional<std::uint32_t> length = std::nullopt);

// The short answer: header with |command| and |length|, then eight zero bytes.
std::array<std::uint8_t, kAnswerSize> BuildAnswer(std::uint32_t command, std::uint32_t length);

}  // namespace kvr::proto
