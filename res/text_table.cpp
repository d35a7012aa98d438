#include "res/text_table.h"

#include "res/gbk.h"

namespace kvr {
namespace {

struct TextEntry {
    TextId id;
    const char* utf8;
};

constexpr TextEntry kTextTable[] = {
#include "res/text_table_entries.inc"
};

constexpr TextEntry kStringResources[] = {
#include "res/string_resource_entries.inc"
};

template <std::size_t N>
std::string_view Lookup(const TextEntry (&table)[N], TextId id) {
    for (const TextEntry& entry : table) {
        if (entry.id == id) return entry.utf8;
    }
    return {};
}

}  // namespace

std::string_view TextUtf8(TextId id) { return Lookup(kTextTable, id); }
std::string Text(TextId id) { return Utf8ToGbk(TextUtf8(id)); }
std::string_view StringResourceUtf8(TextId id) { return Lookup(kStringResources, id); }
std::string StringResource(TextId id) { return Utf8ToGbk(StringResourceUtf8(id)); }

}  // namespace kvr
