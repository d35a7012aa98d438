#include "cli/json_line.h"

namespace kvr::cli {

std::string JsonLine(const JsonObject& value) {
    const std::string text = value.dump(-1, ' ', false, JsonObject::error_handler_t::replace);
    // The escapes of the line before the library wrote it, kept for readers
    // that compare text: DEL, which JSON lets stand raw, is escaped like the
    // other control characters (so a line shows a terminal nothing it would
    // act on), and backspace and form feed are written \u0008 and \u000c
    // rather than \b and \f. In the dumped text every backslash starts an
    // escape, and a 0x7F byte is always DEL: no byte of a longer UTF-8
    // sequence has that value.
    std::string line;
    line.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\x7f') {
            line += "\\u007f";
        } else if (c == '\\' && i + 1 < text.size()) {
            const char escaped = text[++i];
            if (escaped == 'b') line += "\\u0008";
            else if (escaped == 'f') line += "\\u000c";
            else (line += c) += escaped;
        } else {
            line += c;
        }
    }
    line += '\n';
    return line;
}

}  // namespace kvr::cli
