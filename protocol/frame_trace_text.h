#pragma once
// The text of one frame in the frame trace: command, length and the bytes in
// hex, with every password field masked. Pure functions.
//
//   cmd=0x27 len=28 00 00 00 27 00 00 00 14 password=**(4 bytes)
//
// A password field never appears, neither in hex nor as text: it is replaced
// by its name, "**" and the length of the password it holds (the bytes before
// the zero fill).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/socket.h"

namespace kvr::proto {

enum class FrameDirection { kSent, kReceived };

// A field of a frame that holds a password, counted from the frame's start.
struct PasswordFieldPlace {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string_view name;
    friend bool operator==(const PasswordFieldPlace&, const PasswordFieldPlace&) = default;
};

// The password fields a frame of |command| carries, in order: the password
// requests (0x27, 7), the user block (0x25, 0x26) and the background block
// (5, 6) read or written. None for other commands.
std::vector<PasswordFieldPlace> PasswordFieldsOf(std::uint32_t command);

// "cmd=0x.. len=N" and the bytes of |frame| in hex, masking the password
// fields of its own command and of |exchangeCommand| (the request a reply
// answers: a reply that names another command is masked as the answer it
// should have been).
std::string FrameText(std::span<const std::uint8_t> frame, std::uint32_t exchangeCommand);

// One line of the trace, line end included: UTC time with milliseconds,
// direction, the peer's address and port, and FrameText.
std::string TraceLine(std::chrono::system_clock::time_point time, FrameDirection direction,
                      const net::Endpoint& peer, std::span<const std::uint8_t> frame,
                      std::uint32_t exchangeCommand);

}  // namespace kvr::proto
