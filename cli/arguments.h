#pragma once
// A small command-line parser: each command declares its options; the rest
// are positional arguments. "--name value", "--name=value" and "-x value"
// forms are taken; "--" ends the options.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "res/language.h"

namespace kvr::cli {

struct OptionSpec {
    std::string_view name;   // long name without dashes, e.g. "mode"
    char shortName = '\0';   // e.g. 'o'; '\0' for none
    bool takesValue = false;
};

struct ParsedArguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // options with a value (last one wins)
    std::vector<std::string> flags;             // options without a value, as given

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
};

struct ParseResult {
    std::optional<ParsedArguments> arguments;
    std::string error;  // why the arguments were refused, when they were
};

// Parses |args| (the words after the command name). "help" (-h, --help) is
// always known.
ParseResult ParseArguments(const std::vector<std::string>& args,
                           std::initializer_list<OptionSpec> options);

// The interface language of a run: "--lang zh|en" (or --lang=...) anywhere
// before "--" chooses it and is taken out of |words|; without it the locale
// rule decides (LC_ALL, LC_MESSAGES, LANG). |error| says why a --lang was
// refused (then the locale's language is given).
struct LanguageChoice {
    Language language = Language::kEnglish;
    std::string error;
};
LanguageChoice TakeLanguageOption(std::vector<std::string>& words);

// A whole decimal number in [low, high]; nullopt otherwise.
std::optional<int> ParseBoundedInt(const std::string& text, int low, int high);

}  // namespace kvr::cli
