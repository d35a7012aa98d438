#include "res/language.h"

#include <atomic>
#include <cstdlib>

namespace kvr {
namespace {

// The one place the choice lives. Atomic because worker threads (network
// operations) look texts up while the window runs; it is written once at start.
std::atomic<Language> currentLanguage{Language::kChinese};

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

Language CurrentLanguage() { return currentLanguage.load(std::memory_order_relaxed); }

void SetLanguage(Language language) { currentLanguage.store(language, std::memory_order_relaxed); }

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* deciding = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    if (!IsSet(deciding)) return Language::kEnglish;
    const std::string_view value(deciding);
    return value.substr(0, 2) == "zh" ? Language::kChinese : Language::kEnglish;
}

Language LanguageFromEnvironment() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

std::optional<Language> ParseLanguageCode(std::string_view code) {
    if (code == "zh") return Language::kChinese;
    if (code == "en") return Language::kEnglish;
    return std::nullopt;
}

std::string_view LanguageCode(Language language) {
    return language == Language::kChinese ? "zh" : "en";
}

}  // namespace kvr
