#pragma once
// The interface language: Chinese or English. It is chosen once, at the start
// of a program (the window from its saved choice or the locale, the command
// line from --lang or the locale), before any text is looked up; Text, Tr and
// every table lookup then serve that language. Nothing changes it afterwards:
// records and captions hold texts of the language they were made in, so a new
// choice in the window takes effect on the next start.
//
// Until a program chooses, the language is Chinese, the utility's own.
// Configuration files do not follow this setting except for their two
// password labels (model/file_labels).

#include <optional>
#include <string_view>

namespace kvr {

enum class Language { kChinese, kEnglish };

// The language texts are served in.
Language CurrentLanguage();

// Chooses the language; called once by main() before any window or output.
void SetLanguage(Language language);

// The locale rule: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides (as the C library and Qt read them); a value starting with
// "zh" means Chinese, anything else (or none) English. Null means unset.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The locale rule applied to this process's environment.
Language LanguageFromEnvironment();

// "zh" or "en" (as --lang and the saved setting spell them); nullopt otherwise.
std::optional<Language> ParseLanguageCode(std::string_view code);
std::string_view LanguageCode(Language language);

}  // namespace kvr
