#pragma once
// The program's built-in text table: every user-visible text is looked up by
// a numeric id, in Chinese or English. The table is kept in UTF-8 source;
// records, frames and files receive the GBK bytes, widgets the UTF-8 form
// (converted to QString there). Lookups without a language serve the
// interface language (res/language.h).

#include <span>
#include <string>
#include <string_view>

#include "res/language.h"

namespace kvr {

using TextId = int;

// One text in both languages, as the table holds it.
struct TextEntry {
    TextId id;
    const char* chinese;  // UTF-8
    const char* english;  // may be missing (null) in an entry not yet translated
};

// UTF-8 text of an id; the first entry with that id wins, an unknown id gives
// "". An entry without English serves its Chinese text.
std::string_view TextUtf8(TextId id, Language language);
std::string_view TextUtf8(TextId id);

// The same text as GBK bytes, the encoding of records, frames and *.inf files.
std::string Text(TextId id, Language language);
std::string Text(TextId id);

// String resources are a separate small table (menu texts, the password labels
// of the configuration file); the same lookup rules apply.
std::string_view StringResourceUtf8(TextId id, Language language);
std::string_view StringResourceUtf8(TextId id);
std::string StringResource(TextId id, Language language);
std::string StringResource(TextId id);

// Every entry of each table, for checks over the whole table.
std::span<const TextEntry> TextTableEntries();
std::span<const TextEntry> StringResourceEntries();

}  // namespace kvr
