#include "model/dotted_address.h"

#include <charconv>

#include "model/decimal_text.h"

namespace kvr {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// One part, read like strtoul(text, &end, 0) from a position holding a digit.
// Gives false when the number does not fit 32 bits.
bool ReadPart(std::string_view text, std::size_t& pos, std::uint64_t& value) {
    int base = 10;
    if (text[pos] == '0') {
        base = 8;
        // "0x" counts as hex only when a hex digit follows; otherwise the
        // number is the "0" and the 'x' is left over.
        if (pos + 2 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
            DigitValue(text[pos + 2]) < 16) {
            base = 16;
            pos += 2;
        }
    }
    value = 0;
    bool overflow = false;
    while (pos < text.size() && DigitValue(text[pos]) < base) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[pos]));
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull + 1;  // stays above the limit, never wraps
        }
        ++pos;
    }
    return !overflow;
}

}  // namespace

std::optional<std::uint32_t> ParseDottedAddress(std::string_view text) {
    static constexpr std::array<std::uint64_t, 4> kLastPartLimit = {0xFFFFFFFFull, 0xFFFFFFull,
                                                                    0xFFFFull, 0xFFull};
    std::array<std::uint32_t, 3> leading{};
    std::size_t leadingCount = 0;
    std::size_t pos = 0;
    std::uint64_t value = 0;
    // Like the C function, the text ends at a zero byte.
    text = text.substr(0, text.find('\0'));
    for (;;) {
        if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
        if (!ReadPart(text, pos, value)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            if (leadingCount == leading.size() || value > 0xFF) return std::nullopt;
            leading[leadingCount++] = static_cast<std::uint32_t>(value);
            ++pos;
            continue;
        }
        break;
    }
    if (pos < text.size() && !IsSpace(text[pos])) return std::nullopt;
    if (value > kLastPartLimit[leadingCount]) return std::nullopt;

    std::uint32_t address = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < leadingCount; ++i) {
        address |= leading[i] << (24 - 8 * i);
    }
    if (address == 0xFFFFFFFFu) return std::nullopt;
    return address;
}

std::array<std::uint8_t, 4> DottedBytes(std::string_view text) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t part = 0; part < bytes.size(); ++part) {
        const std::size_t dot = text.find('.');
        bytes[part] = static_cast<std::uint8_t>(AtoiValue(text.substr(0, dot)) & 0xFF);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return bytes;
}

// Written with to_chars: the report listener formats one for every report.
std::string FormatDottedBytes(const std::array<std::uint8_t, 4>& octets) {
    // Each octet goes through a buffer of its own size, so that no write can
    // be thought to pass the end of a shared one.
    std::string text;
    text.reserve(15);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) text += '.';
        char digits[3];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, octets[i]).ptr);
    }
    return text;
}

std::string FormatDottedAddress(std::uint32_t address) {
    return FormatDottedBytes({static_cast<std::uint8_t>(address >> 24),
                              static_cast<std::uint8_t>(address >> 16),
                              static_cast<std::uint8_t>(address >> 8),
                              static_cast<std::uint8_t>(address)});
}

}  // namespace kvr
