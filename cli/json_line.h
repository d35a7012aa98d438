#pragma once
// The --json output with nlohmann-json: one JSON object a line. Objects keep
// their members in the order they were added.

#include <string>

#include <nlohmann/json.hpp>

namespace kvr::cli {

using JsonObject = nlohmann::ordered_json;

// |value| as one line of JSON text, line end included. Strings are UTF-8 as
// they stand; a byte sequence that is no UTF-8 is written as U+FFFD, so the
// line stays valid JSON; control characters (DEL too) are escaped.
std::string JsonLine(const JsonObject& value);

}  // namespace kvr::cli
