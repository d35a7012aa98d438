/*
 * Rewrites UTF-8 text for a terminal by walking it one sequence at a time. Utf8Sequence decodes
 * and validates the sequence at the front. TerminalText then either copies that sequence's bytes
 * or writes an escape through AppendEscape. A byte that starts no valid sequence is escaped on its
 * own, so decoding resumes at the very next byte.
 */
#include "cli/terminal_text.h"

#include <cstdint>

namespace kvr::cli {
namespace {

// Appends |prefix| and |digits| lower-case hex digits of |value|.
void AppendEscape(std::string& out, const char* prefix, int digits, std::uint32_t value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    // Digits are taken from the highest nibble down: with 2 digits and 0x1B, the shift is 4 and
    // then 0, giving "1b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xFu];
}

// Length of the well-formed UTF-8 sequence at the start of |text| (1 to 4),
// or 0 when it is not one; |codePoint| gets its value.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // minimum is the smallest value that this length may carry, so C0 80 decodes to 0 and is
        // rejected as overlong.
        length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is rejected, so no byte past the end is read.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // Surrogates and values past U+10FFFF are rejected along with overlong forms.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string TerminalText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(utf8, codePoint);
        if (length == 0) {
            // Only the leading byte is escaped: a lone 0xFF gives \xff, and the byte after it is
            // decoded afresh.
            AppendEscape(out, "\\x", 2, static_cast<unsigned char>(utf8.front()));
            utf8.remove_prefix(1);
            continue;
        }
        if (codePoint < 0x20 || codePoint == 0x7F) {
            AppendEscape(out, "\\x", 2, codePoint);
        } else if (codePoint >= 0x80 && codePoint < 0xA0) {
            AppendEscape(out, "\\u", 4, codePoint);
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace kvr::cli
