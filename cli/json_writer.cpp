/*
 * Builds JSON as text. JsonString turns any bytes into a quoted literal: it copies well-formed
 * UTF-8, escapes quotes, backslashes, C0 controls and DEL, and writes U+FFFD for each byte that
 * starts no valid sequence. JsonObject and JsonArray keep only their opening bracket plus the
 * members added so far. Each Add writes a comma before every member but the first. str() appends
 * the closing bracket to a copy, so it can be called more than once and members can still be added
 * after it.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace kvr::cli {
namespace {

// Length of the well-formed UTF-8 sequence at |text[i]|, or 0 when none
// starts there (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The second byte's range is narrowed by the lead: E0 needs A0 or more (no overlong forms), ED
    // at most 9F (no surrogates), F0 at least 90 (no overlong forms), F4 at most 8F (nothing past
    // U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and continuation bytes and F5 to FF start
    // nothing, so all of them fall to the return of 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, so no byte past the end is
    // read.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceLength(text, i);
        // Only the one bad byte is replaced, and the scan goes on at the next byte; a trailing
        // "\xE4\xB8" gives two U+FFFD, since B8 cannot lead a sequence either.
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text, i, length);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    out += '"';
    return out;
}

void JsonObject::Key(std::string_view key) {
    // text_ is just "{" until a member is added, so a size above 1 means a comma is needed first.
    if (text_.size() > 1) text_ += ',';
    text_ += JsonString(key);
    text_ += ':';
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) {
    Key(key);
    text_ += JsonString(text);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::int64_t number) {
    Key(key);
    text_ += std::to_string(number);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
    Key(key);
    text_ += "null";
    return *this;
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
    Key(key);
    // json is appended unchecked, so an invalid text makes the whole object invalid.
    text_ += json;
    return *this;
}

JsonArray& JsonArray::AddRaw(std::string_view json) {
    // Same comma rule as JsonObject::Key, with "[" as the empty state.
    if (text_.size() > 1) text_ += ',';
    text_ += json;
    return *this;
}

}  // namespace kvr::cli
