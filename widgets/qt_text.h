#pragma once
// Text for widgets: table texts and GBK record texts as QString, and back.
// The encoding work itself is done by res/gbk.

#include <QString>
#include <string>
#include <string_view>

#include "res/gbk.h"
#include "res/text_table.h"

namespace kvr {

inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString Tr(TextId id) { return FromUtf8(TextUtf8(id)); }

inline QString FromGbk(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

inline std::string ToGbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

}  // namespace kvr
