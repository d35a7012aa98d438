// IP-address reports as they arrive on the listener's port, and the row
// update of the report table they feed. The input is a run of datagrams, each
// preceded by one length byte.
// Properties: the decoded fields are the bytes at their fixed offsets (zero
// where the datagram is short, nothing read past it or past byte 75); the
// name is at most 20 bytes and holds no zero byte; the table keeps one row per
// MAC in order of first report, never more than its capacity, counts every
// report of a known gateway and drops (and counts) new ones when full, and
// every row's texts are those of its latest report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "protocol/discovery_codec.h"
#include "report/core/report_datagram.h"
#include "report/core/report_format.h"
#include "report/core/report_table.h"
#include "support/fuzz_check.h"

namespace kvr::report {
namespace {

// A small table, so that the full-table path is reached.
constexpr std::size_t kCapacity = 6;

void CheckDecoded(std::span<const std::uint8_t> datagram, const ReportDatagram& report) {
    auto byteAt = [&](std::size_t at) -> std::uint8_t {
        return at < datagram.size() && at < kReportDatagramSize ? datagram[at] : 0;
    };
    for (std::size_t i = 0; i < report.mac.size(); ++i) {
        KVR_FUZZ_CHECK(report.mac[i] == byteAt(kReportMacOffset + i), "mac");
    }
    for (std::size_t i = 0; i < report.ip.size(); ++i) {
        KVR_FUZZ_CHECK(report.ip[i] == byteAt(kReportIpOffset + i), "ip");
    }
    KVR_FUZZ_CHECK(report.name.size() <= kReportNameSize, report.name);
    KVR_FUZZ_CHECK(!fuzz::HasZeroByte(report.name), report.name);
    for (std::size_t i = 0; i < report.name.size(); ++i) {
        KVR_FUZZ_CHECK(static_cast<std::uint8_t>(report.name[i]) == byteAt(kReportNameOffset + i), "name");
    }
    if (report.name.size() < kReportNameSize) {
        KVR_FUZZ_CHECK(byteAt(kReportNameOffset + report.name.size()) == 0, "name end");
    }
}

struct ExpectedRow {
    std::size_t index;
    long long count = 0;
    std::string latest;  // time of the latest report, "" before the first
};

}  // namespace
}  // namespace kvr::report

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvr::report;
    ReportTable table(kCapacity);
    std::map<std::uint64_t, ExpectedRow> expected;
    std::uint64_t dropped = 0;
    std::size_t at = 0;
    for (int n = 0; at < size; ++n) {
        const std::size_t announced = data[at];
        ++at;
        const std::size_t length = std::min(announced, size - at);
        // An exactly sized copy, as a receive leaves it, so ASan sees any read past it.
        const std::vector<std::uint8_t> datagram(data + at, data + at + length);
        at += length;
        const ReportDatagram report = DecodeReport(datagram);
        CheckDecoded(datagram, report);

        const std::string time = " t" + std::to_string(n) + " ";
        const std::uint64_t key = MacKey(report.mac);
        const bool known = expected.count(key) != 0;
        const std::optional<std::size_t> row = table.Apply(report, time);
        if (!known && expected.size() >= kCapacity) {
            ++dropped;
            KVR_FUZZ_CHECK(!row, "new gateway refused when full");
        } else {
            KVR_FUZZ_CHECK(row.has_value(), "row written");
            if (!known) expected[key] = ExpectedRow{expected.size(), 0, ""};
            ExpectedRow& want = expected[key];
            ++want.count;
            KVR_FUZZ_CHECK(*row == want.index, "row index");
            const ReportRowTexts& texts = table.row(*row);
            KVR_FUZZ_CHECK(texts[kColumnNumber] == std::to_string(want.index + 1), texts[kColumnNumber]);
            KVR_FUZZ_CHECK(texts[kColumnName] == report.name, texts[kColumnName]);
            KVR_FUZZ_CHECK(texts[kColumnIp] == FormatIp(report.ip), texts[kColumnIp]);
            KVR_FUZZ_CHECK(texts[kColumnMac] == kvr::proto::FormatMac(report.mac), texts[kColumnMac]);
            KVR_FUZZ_CHECK(texts[kColumnCount] == FormatCount(want.count), texts[kColumnCount]);
            KVR_FUZZ_CHECK(texts[kColumnLatest] == time, texts[kColumnLatest]);
            const std::string previous = want.latest.empty() ? time : want.latest;
            KVR_FUZZ_CHECK(texts[kColumnPrevious] == previous, texts[kColumnPrevious]);
            want.latest = time;
        }
        KVR_FUZZ_CHECK(table.size() == expected.size(), "rows");
        KVR_FUZZ_CHECK(table.size() <= kCapacity, "capacity");
        KVR_FUZZ_CHECK(table.dropped() == dropped, "dropped");
    }
    return 0;
}
