#pragma once
// A tiny JSON writer for the --json output: string escaping and objects and
// arrays built as text, one value at a time. Strings are UTF-8; a byte
// sequence that is not UTF-8 is written as U+FFFD so the output stays valid.

#include <cstdint>
#include <string>
#include <string_view>

namespace kvr::cli {

// |text| as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// {"key": value, ...} in the order the members are added.
class JsonObject {
public:
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    JsonObject& Add(std::string_view key, std::int64_t number);
    JsonObject& Add(std::string_view key, int number) { return Add(key, static_cast<std::int64_t>(number)); }
    JsonObject& Add(std::string_view key, bool value);
    JsonObject& AddNull(std::string_view key);
    // |json| must already be a JSON value (an object or array built here).
    JsonObject& AddRaw(std::string_view key, std::string_view json);
    std::string str() const { return text_ + "}"; }

private:
    void Key(std::string_view key);
    std::string text_ = "{";
};

// [value, ...]; values are JSON texts.
class JsonArray {
public:
    JsonArray& AddRaw(std::string_view json);
    JsonArray& Add(std::string_view text) { return AddRaw(JsonString(text)); }
    std::string str() const { return text_ + "]"; }

private:
    std::string text_ = "[";
};

}  // namespace kvr::cli
