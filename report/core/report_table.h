#pragma once
// The report table of one listener: one row per reporting gateway, keyed by
// its MAC address, in order of first report. A hash index finds a row in
// constant time; past the capacity, reports from new gateways are dropped
// (and counted) while known gateways keep being counted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/core/report_datagram.h"

namespace kvr::report {

inline constexpr std::size_t kReportTableCapacity = 65535;

enum ReportColumn : std::size_t {
    kColumnNumber = 0,  // "%d", row index + 1
    kColumnName,        // name from the report (GBK)
    kColumnIp,          // "%d.%d.%d.%d"
    kColumnMac,         // lower-case MAC text
    kColumnCount,       // "%2d"
    kColumnPrevious,    // time of the report before the latest
    kColumnLatest,      // time of the latest report
    kReportColumnCount
};

using ReportRowTexts = std::array<std::string, kReportColumnCount>;

class ReportTable {
public:
    explicit ReportTable(std::size_t capacity = kReportTableCapacity);

    // Enters one report received at |timeText|. Returns the index of the row
    // it wrote, or nullopt when the MAC is new and the table is full.
    std::optional<std::size_t> Apply(const ReportDatagram& report, const std::string& timeText);

    // Empties the table (rows, index and the dropped count).
    void Clear();

    std::size_t size() const { return rows_.size(); }
    std::size_t capacity() const { return capacity_; }
    const ReportRowTexts& row(std::size_t index) const { return rows_[index].texts; }
    // Reports from new gateways refused because the table was full.
    std::uint64_t dropped() const { return dropped_; }

private:
    struct Row {
        ReportRowTexts texts;
        long long count = 0;
    };
    std::size_t capacity_;
    std::vector<Row> rows_;
    std::unordered_map<std::uint64_t, std::size_t> indexByMac_;
    std::uint64_t dropped_ = 0;
};

}  // namespace kvr::report
