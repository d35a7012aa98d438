#pragma once
// The gateway's side of the configuration port: the requests the utility
// builds (password_frame, config_block, reset_frame, discovery_codec) parsed
// back into records, and the answers a gateway gives. The simulator serves
// through these alone, so both sides share one codec. Every parser takes a
// whole frame (header and data) and is total: any bytes give a record or
// nullopt, never a read past the end.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/frame.h"
#include "protocol/password_frame.h"

namespace kvr::proto {

// A password request (command 0x27 user, 7 background).
struct PasswordRequest {
    int mode = 0;  // kUserMode or kBackgroundMode
    // The data starts with the word "Korvatek". Background requests carry it
    // before the password field; user requests have none and count as carrying it.
    bool tagWordPresent = true;
    // The 20-byte password field (after the word in a background request);
    // nullopt when the frame ends before the field does.
    std::optional<std::array<std::uint8_t, kPasswordFieldSize>> field;

    // True when the field holds |password| as PasswordField writes it.
    bool Carries(std::string_view password) const;
};
std::optional<PasswordRequest> ParsePasswordRequest(std::span<const std::uint8_t> frame);

// The mode of a read request (command 0x25 user, 5 background); its data,
// normally none, is not looked at.
std::optional<int> ParseReadRequest(std::span<const std::uint8_t> frame);

// A write request (command 0x26 user, 6 background) and the block it carries:
// every data byte, whatever its length (a view into |frame|).
struct WriteRequest {
    int mode = 0;
    std::span<const std::uint8_t> block;
};
std::optional<WriteRequest> ParseWriteRequest(std::span<const std::uint8_t> frame);

// A reset request (command 10).
struct ResetRequest {
    bool tagWordPresent = false;  // the data starts with "Korvatek"
};
std::optional<ResetRequest> ParseResetRequest(std::span<const std::uint8_t> frame);

// The gateway's answers.
// To a password request: accepted (length 8) or not (length 0).
std::array<std::uint8_t, kAnswerSize> BuildPasswordAnswer(int mode, bool accepted);
// To a read or write of a protected mode on a connection that has not given
// the mode's password: the password command with length 0, which neither a
// read nor a write takes for its own.
std::array<std::uint8_t, kAnswerSize> BuildPasswordDemand(int mode);
// The stored block of |mode| (the data after the header) as a read reply.
std::vector<std::uint8_t> BuildReadReply(int mode, std::span<const std::uint8_t> block);
// A write stored, a reset done: the command echoed with length 8.
std::array<std::uint8_t, kAnswerSize> BuildWriteAnswer(int mode);
std::array<std::uint8_t, kAnswerSize> BuildResetAnswer();
// A request refused or not known: command 0, length 0.
std::array<std::uint8_t, kAnswerSize> BuildRefusal();

}  // namespace kvr::proto
