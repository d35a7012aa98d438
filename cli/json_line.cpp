#include "cli/json_line.h"

namespace kvr::cli {

std::string JsonLine(const JsonObject& value) {
    const std::string text = value.dump(-1, ' ', false, JsonObject::error_handler_t::replace);
    // JSON lets DEL stand raw; it is escaped like the other control
    // characters, so a line shows a terminal nothing it would act on. In the
    // dumped text a 0x7F byte is always that character: no byte of a longer
    // UTF-8 sequence has that value.
    std::string line;
    line.reserve(text.size() + 1);
    for (const char c : text) {
        if (c == '\x7f') line += "\\u007f";
        else line += c;
    }
    line += '\n';
    return line;
}

}  // namespace kvr::cli
