/*
 * Keeps one row per MAC in a vector, with a hash map from MacKey to row index.
 */
#include "report/core/report_table.h"

#include "protocol/discovery_codec.h"
#include "report/core/report_format.h"

namespace kvr::report {

ReportTable::ReportTable(std::size_t capacity) : capacity_(capacity) {}

std::optional<std::size_t> ReportTable::Apply(const ReportDatagram& report,
                                              const std::string& timeText) {
    // The tentative index is that of the next row; a known MAC keeps its existing index.
    const auto [found, isNew] = indexByMac_.try_emplace(MacKey(report.mac), rows_.size());
    if (isNew) {
        if (rows_.size() >= capacity_) {
            // The key is removed again so the map never points past the rows.
            indexByMac_.erase(found);
            ++dropped_;
            return std::nullopt;
        }
        rows_.emplace_back();
    }
    const std::size_t index = found->second;
    Row& row = rows_[index];
    ReportRowTexts& texts = row.texts;
    if (isNew) {
        // Row numbers start at 1 and are set once, since a row never moves.
        texts[kColumnNumber] = std::to_string(index + 1);
        texts[kColumnMac] = proto::FormatMac(report.mac);
    }
    texts[kColumnPrevious] = std::move(texts[kColumnLatest]);
    texts[kColumnLatest] = timeText;
    // On a row's first report the latest time was empty, so both time columns show the same time.
    if (texts[kColumnPrevious].empty()) texts[kColumnPrevious] = texts[kColumnLatest];
    texts[kColumnIp] = FormatIp(report.ip);
    texts[kColumnName] = report.name;
    ++row.count;
    texts[kColumnCount] = FormatCount(row.count);
    return index;
}

void ReportTable::Clear() {
    rows_.clear();
    indexByMac_.clear();
    dropped_ = 0;
}

}  // namespace kvr::report
