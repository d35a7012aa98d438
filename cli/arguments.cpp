/*
 * Parses the words after a command name in one pass, sorting them into positional words, flags and
 * valued options against the declared specs plus an implicit help option. TakeLanguageOption is a
 * separate pass that removes --lang from the word list, so it must run before ParseArguments sees
 * the words. ParseBoundedInt checks numeric option values.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace kvr::cli {

bool ParsedArguments::Has(const std::string& name) const {
    return values.count(name) != 0 || std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<std::string> ParsedArguments::Value(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

ParseResult ParseArguments(const std::vector<std::string>& args,
                           std::initializer_list<OptionSpec> options) {
    std::vector<OptionSpec> known(options);
    known.push_back({"help", 'h', false});
    // Linear search with the first match winning; help is appended after the declared specs, so a
    // declared "help" takes precedence.
    const auto byLong = [&](const std::string& name) -> const OptionSpec* {
        for (const OptionSpec& knownOption : known)
            if (knownOption.name == name) return &knownOption;
        return nullptr;
    };
    const auto byShort = [&](char name) -> const OptionSpec* {
        for (const OptionSpec& knownOption : known)
            if (knownOption.shortName != '\0' && knownOption.shortName == name) return &knownOption;
        return nullptr;
    };

    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Words shorter than two characters, such as "-" or "", count as positional.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionSpec* knownOption = nullptr;
        std::optional<std::string> inlineValue;
        if (word.rfind("--", 0) == 0) {
            const std::size_t equals = word.find('=');
            // For "--mode=x", equals is 6, so the name is substr(2, 4) = "mode" and the value is
            // "x"; "--mode=" gives an empty value.
            knownOption = byLong(word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2));
            if (equals != std::string::npos) inlineValue = word.substr(equals + 1);
        } else if (word.size() == 2) {
            knownOption = byShort(word[1]);
        }
        if (knownOption == nullptr) return {std::nullopt, "unknown option " + word};
        if (!knownOption->takesValue) {
            if (inlineValue) return {std::nullopt, "option --" + std::string(knownOption->name) + " takes no value"};
            parsed.flags.emplace_back(knownOption->name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) return {std::nullopt, "option --" + std::string(knownOption->name) + " needs a value"};
            // The next word is taken as the value even when it starts with '-'.
            inlineValue = args[++i];
        }
        parsed.values[std::string(knownOption->name)] = *inlineValue;
    }
    return {std::move(parsed), {}};
}

LanguageChoice TakeLanguageOption(std::vector<std::string>& words) {
    LanguageChoice choice{LanguageFromEnvironment(), {}};
    // Stops at "--", so words after it stay untouched. i advances only when nothing was erased,
    // because erasing moves the next word to i.
    for (std::size_t i = 0; i < words.size() && words[i] != "--";) {
        std::optional<std::string> value;
        std::size_t taken = 1;
        if (words[i] == "--lang") {
            // A trailing --lang without a value is removed and ends the scan with an error.
            if (i + 1 >= words.size()) {
                choice.error = "option --lang needs a value (zh or en)";
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
                return choice;
            }
            value = words[i + 1];
            taken = 2;
        } else if (words[i].rfind("--lang=", 0) == 0) {
            value = words[i].substr(7);
        } else {
            ++i;
            continue;
        }
        const auto begin = words.begin() + static_cast<std::ptrdiff_t>(i);
        words.erase(begin, begin + static_cast<std::ptrdiff_t>(taken));
        // The last valid --lang sets the language; a refused value keeps the earlier choice, and a
        // later valid one does not clear the error.
        if (const auto language = ParseLanguageCode(*value)) {
            choice.language = *language;
        } else {
            choice.error = "option --lang takes zh or en, not " + *value;
        }
    }
    return choice;
}

std::optional<int> ParseBoundedInt(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars refuses a leading '+' or whitespace and reports overflow as an error, and ptr !=
    // end refuses trailing text such as "16x".
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kvr::cli
