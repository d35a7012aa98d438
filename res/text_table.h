#pragma once
// The program's built-in text table: every user-visible text is looked up by
// a numeric id. The table is kept in UTF-8 source; records, frames and files
// receive the GBK bytes, widgets the UTF-8 form (converted to QString there).

#include <string>
#include <string_view>

namespace kvr {

using TextId = int;

// UTF-8 text of an id; the first entry with that id wins, an unknown id gives "".
std::string_view TextUtf8(TextId id);

// The same text as GBK bytes, the encoding of records, frames and *.inf files.
std::string Text(TextId id);

// String resources are a separate small table (menu texts, the password labels
// of the configuration file); the same lookup rules apply.
std::string_view StringResourceUtf8(TextId id);
std::string StringResource(TextId id);

}  // namespace kvr
