/*
 * Serves built-in texts by id from two tables compiled in from generated include files: the
 * general text table and the smaller string-resource table. Every lookup goes through Lookup. The
 * GBK variants convert its UTF-8 result, and variants without a language use CurrentLanguage().
 */
#include "res/text_table.h"

#include "res/gbk.h"

namespace kvr {
namespace {

constexpr TextEntry kTextTable[] = {
#include "res/text_table_entries.inc"
};

constexpr TextEntry kStringResources[] = {
#include "res/string_resource_entries.inc"
};

// Linear scan. The first entry with the id is returned and later duplicates are never reached; an
// id absent from the table gives an empty view.
std::string_view Lookup(std::span<const TextEntry> table, TextId id, Language language) {
    for (const TextEntry& entry : table) {
        if (entry.id != id) continue;
        if (language == Language::kEnglish && entry.english != nullptr) return entry.english;
        return entry.chinese;
    }
    return {};
}

}  // namespace

std::string_view TextUtf8(TextId id, Language language) { return Lookup(kTextTable, id, language); }
std::string_view TextUtf8(TextId id) { return TextUtf8(id, CurrentLanguage()); }
std::string Text(TextId id, Language language) { return Utf8ToGbk(TextUtf8(id, language)); }
std::string Text(TextId id) { return Text(id, CurrentLanguage()); }

std::string_view StringResourceUtf8(TextId id, Language language) {
    return Lookup(kStringResources, id, language);
}
std::string_view StringResourceUtf8(TextId id) { return StringResourceUtf8(id, CurrentLanguage()); }
std::string StringResource(TextId id, Language language) {
    return Utf8ToGbk(StringResourceUtf8(id, language));
}
std::string StringResource(TextId id) { return StringResource(id, CurrentLanguage()); }

std::span<const TextEntry> TextTableEntries() { return kTextTable; }
std::span<const TextEntry> StringResourceEntries() { return kStringResources; }

}  // namespace kvr
