/*
 * Renders a frame as one line of trace text with its password bytes replaced by a summary.
 * PasswordFieldsOf maps a command to the places of the password fields its frames carry. FrameText
 * tags each frame byte with the first field that covers it, then prints untagged bytes in hex and
 * each run of tagged bytes as one token showing the field name and the length of the password.
 * TraceLine adds a UTC timestamp, the direction and the peer in front of that text.
 */
#include "protocol/frame_trace_text.h"

#include <algorithm>
#include <cstdio>

#include "model/configuration.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/password_frame.h"

namespace kvr::proto {
namespace {

// These names are printed in place of masked bytes. Because they are string_view constants with
// static storage, the views kept in PasswordFieldPlace stay valid after PasswordFieldsOf returns.
constexpr std::string_view kPassword = "password";
constexpr std::string_view kUserPassword = "user-password";
constexpr std::string_view kAdminPassword = "admin-password";

// Appends two lowercase hex digits, high nibble first: 0xA7 gives "a7".
void AppendHexByte(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xFu];
}

// The length of the password in |field|: its bytes before the zero fill.
std::size_t PasswordLength(std::span<const std::uint8_t> field) {
    // find returns field.end() when the field has no zero byte, so a field filled to its end
    // counts every byte, and an all-zero field counts 0.
    return static_cast<std::size_t>(std::find(field.begin(), field.end(), std::uint8_t{0}) - field.begin());
}

}  // namespace

// Offsets are counted from the start of the frame, header included. A password request has one
// 20-byte field after the header, and in background mode after the tag word as well. The block
// commands use the block layout's text width, and the background block lists the user password
// before the admin password.
std::vector<PasswordFieldPlace> PasswordFieldsOf(std::uint32_t command) {
    switch (command) {
        case PWD_CMD_USER:
            return {{PasswordFieldOffset(kUserMode), kPasswordFieldSize, kPassword}};
        case PWD_CMD_BACKGROUND:
            return {{PasswordFieldOffset(kBackgroundMode), kPasswordFieldSize, kPassword}};
        case READ_CMD_USER:
        case WRITE_CMD_USER:
            return {{kUserPasswordAtUser, kBlockTextWidth, kUserPassword}};
        case READ_CMD_BACKGROUND:
        case WRITE_CMD_BACKGROUND:
            return {{kUserPasswordAtBackground, kBlockTextWidth, kUserPassword},
                    {kAdminPasswordAt, kBlockTextWidth, kAdminPassword}};
        default:
            return {};
    }
}

std::string FrameText(std::span<const std::uint8_t> frame, std::uint32_t exchangeCommand) {
    std::string text = "cmd=";
    std::vector<PasswordFieldPlace> fields = PasswordFieldsOf(exchangeCommand);
    // Fewer than four bytes cannot hold a command, so "?" is printed and only the fields of
    // exchangeCommand are masked.
    if (frame.size() >= 4) {
        const std::uint32_t command = GetU32(frame, 0);
        char number[16];
        // %02x pads to at least two digits: command 7 prints "0x07" and 0x27 prints "0x27".
        std::snprintf(number, sizeof number, "0x%02x", static_cast<unsigned>(command));
        text += number;
        // The frame's own command adds its fields only when it differs from the request, so a
        // mismatched reply is masked under both layouts and a matching one lists its places only
        // once.
        if (command != exchangeCommand) {
            for (const PasswordFieldPlace& field : PasswordFieldsOf(command)) fields.push_back(field);
        }
    } else {
        text += '?';
    }
    text += " len=" + std::to_string(frame.size());

    // Which bytes are masked, and by which field (the first that covers it).
    std::vector<const PasswordFieldPlace*> maskedBy(frame.size(), nullptr);
    // The pointers stored below point into |fields|, which is not changed after this loop, so they
    // stay valid until the function returns.
    for (const PasswordFieldPlace& field : fields) {
        // A field reaching past the end of the frame is clipped, so a short frame masks only the
        // bytes it has and the loop never indexes beyond it.
        for (std::size_t i = field.offset; i < field.offset + field.size && i < frame.size(); ++i) {
            // The first field to claim a byte keeps it. The fields of exchangeCommand come first
            // in |fields|, so they label any bytes they share with the frame's own layout.
            if (maskedBy[i] == nullptr) maskedBy[i] = &field;
        }
    }
    for (std::size_t i = 0; i < frame.size();) {
        text += ' ';
        if (maskedBy[i] == nullptr) {
            AppendHexByte(text, frame[i]);
            ++i;
            continue;
        }
        // The bytes of one field in a row are one token.
        const PasswordFieldPlace& field = *maskedBy[i];
        // The run is extended by comparing pointers, not names, so two adjacent fields that have
        // the same name still print as two tokens.
        std::size_t end = i;
        while (end < frame.size() && maskedBy[end] == &field) ++end;
        // The length is counted only within the masked bytes. A 20-byte field holding "abcd" and
        // zeros prints "password=**(4 bytes)", and a field clipped by the end of the frame reports
        // at most what arrived.
        text += std::string(field.name) + "=**(" + std::to_string(PasswordLength(frame.subspan(i, end - i))) +
                " bytes)";
        i = end;
    }
    return text;
}

std::string TraceLine(std::chrono::system_clock::time_point time, FrameDirection direction,
                      const net::Endpoint& peer, std::span<const std::uint8_t> frame,
                      std::uint32_t exchangeCommand) {
    using namespace std::chrono;
    // floor rounds toward the past, so times before the epoch still fall on the right day. The
    // value is then split into a calendar day and the time since midnight.
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date(day);
    const hh_mm_ss clock(milliseconds - day);
    char stamp[40];
    // system_clock counts UTC, hence the trailing Z. The stamp is 24 characters long, which fits
    // the 40-byte buffer.
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    std::string line = stamp;
    line += direction == FrameDirection::kSent ? " send " : " receive ";
    // peer.address is a host-order IPv4 value, printed in dotted form, followed by the port.
    line += net::FormatAddress(peer.address) + ":" + std::to_string(peer.port) + " ";
    line += FrameText(frame, exchangeCommand);
    line += '\n';
    return line;
}

}  // namespace kvr::proto
