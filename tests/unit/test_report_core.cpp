// The listener's pure parts: datagram decoding, the row texts, the report
// table and the atoi reading of the port edit.
#include <gtest/gtest.h>

#include <climits>

#include "protocol/discovery_codec.h"
#include "report/core/listener_port.h"
#include "report/core/report_datagram.h"
#include "report/core/report_format.h"
#include "report/core/report_table.h"
#include "report/make_report.h"

namespace kvr::report {
namespace {

using testing::MacOf;
using testing::MakeReport;

// The 0x00 and 0xFF bytes check zero padding and lowercase hex in the formatted MAC.
const std::array<std::uint8_t, 6> kMac{0x00, 0x1A, 0xB2, 0xC3, 0xD4, 0xFF};
const std::array<std::uint8_t, 4> kIp{192, 168, 0, 11};

TEST(ReportDatagram, ReadsFieldsAtTheirOffsetsAndIgnoresTheRest) {
    const ReportDatagram report = DecodeReport(MakeReport(kMac, kIp, "KVR-640Slim"));
    EXPECT_EQ(report.mac, kMac);
    EXPECT_EQ(report.ip, kIp);
    EXPECT_EQ(report.name, "KVR-640Slim");
}

TEST(ReportDatagram, NameFieldCases) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // The name field is 20 bytes, so a full 20-byte name has no terminator and must still be
    // bounded by the field. A zero byte ends the name early, and non-ASCII bytes pass through
    // unchanged.
    const Case cases[] = {
        {"twenty bytes without terminator shown whole", "ABCDEFGHIJKLMNOPQRST",
         "ABCDEFGHIJKLMNOPQRST"},
        {"zero bytes give an empty name", "", ""},
        {"cut at the first zero byte", std::string("AB\0CD", 5), "AB"},
        {"GBK bytes kept as they are", "\xCD\xF8\xB9\xD8", "\xCD\xF8\xB9\xD8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeReport(MakeReport(kMac, kIp, c.name)).name, c.shown) << c.what;
    }
}

// The cases place the MAC at bytes 36–41, the IP at 43–46 and the 20-byte name at 56–75. For
// example, 39 bytes yield only the first three MAC bytes, and 46 bytes yield three IP bytes.
TEST(ReportDatagram, BytesNotReceivedReadAsZero) {
    const std::vector<std::uint8_t> full = MakeReport(kMac, kIp, "NAME");
    struct Case {
        std::size_t size;
        std::array<std::uint8_t, 6> mac;
        std::array<std::uint8_t, 4> ip;
        std::string name;
    };
    const Case cases[] = {
        {0, {}, {}, ""},
        {36, {}, {}, ""},
        {39, {0x00, 0x1A, 0xB2, 0, 0, 0}, {}, ""},
        {46, kMac, {192, 168, 0, 0}, ""},
        {58, kMac, kIp, "NA"},
        {75, kMac, kIp, "NAME"},
    };
    // The decoder is handed only c.size bytes and fills whatever lies past that end with zeros
    // instead of rejecting the datagram.
    for (const Case& c : cases) {
        const ReportDatagram report =
            DecodeReport(std::span<const std::uint8_t>(full.data(), c.size));
        EXPECT_EQ(report.mac, c.mac) << c.size;
        EXPECT_EQ(report.ip, c.ip) << c.size;
        EXPECT_EQ(report.name, c.name) << c.size;
    }
    // A 20-byte name right up to a 75-byte end: the missing last byte is zero.
    const ReportDatagram cut = DecodeReport(std::span<const std::uint8_t>(
        MakeReport(kMac, kIp, "ABCDEFGHIJKLMNOPQRST").data(), 75));
    // Byte 75, the last name byte, is missing and reads as zero, so 19 characters remain.
    EXPECT_EQ(cut.name, "ABCDEFGHIJKLMNOPQRS");
}

// The 'X' bytes after a name with no terminator stay out of the name, because the name is cut at
// its field end, not at the buffer end.
TEST(ReportDatagram, BytesPastTheBufferAreIgnored) {
    std::vector<std::uint8_t> longer = MakeReport(kMac, kIp, "ABCDEFGHIJKLMNOPQRST");
    longer.resize(100, 'X');
    EXPECT_EQ(DecodeReport(longer).name, "ABCDEFGHIJKLMNOPQRST");
}

// FormatCount pads to at least two characters and never cuts wider numbers. FormatReportTime wraps
// HH:MM:SS in one space on each side, which is why a local time must come out 10 characters long.
TEST(ReportFormat, RowTexts) {
    EXPECT_EQ(proto::FormatMac(kMac), "00-1a-b2-c3-d4-ff");
    EXPECT_EQ(FormatIp(kIp), "192.168.0.11");
    EXPECT_EQ(FormatIp({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_EQ(FormatCount(1), " 1");
    EXPECT_EQ(FormatCount(99), "99");
    EXPECT_EQ(FormatCount(12345), "12345");
    std::tm time{};
    time.tm_hour = 7;
    time.tm_min = 5;
    time.tm_sec = 9;
    EXPECT_EQ(FormatReportTime(time), " 07:05:09 ");
    time.tm_hour = 23;
    EXPECT_EQ(FormatReportTime(time), " 23:05:09 ");
    EXPECT_EQ(FormatLocalReportTime(std::time(nullptr)).size(), 10u);
}

// Apply returns the row index. A new row gets the 1-based number, a count of " 1", and the same
// time text in both the previous and latest columns.
TEST(ReportTable, FirstReportHasCountOneAndEqualTimes) {
    ReportTable table;
    ASSERT_EQ(table.Apply(DecodeReport(MakeReport(kMac, kIp, "GW1")), " 10:00:00 "), 0u);
    const ReportRowTexts expected{"1", "GW1", "192.168.0.11", "00-1a-b2-c3-d4-ff", " 1",
                                  " 10:00:00 ", " 10:00:00 "};
    EXPECT_EQ(table.row(0), expected);
}

// Rows are found by MAC. A repeat report replaces the name and IP, increments the count, and moves
// the old latest time into previous. The row number stays "1" while the other gateway keeps "2".
TEST(ReportTable, SecondReportUpdatesItsRowInPlace) {
    ReportTable table;
    table.Apply(DecodeReport(MakeReport(kMac, kIp, "GW1")), " 10:00:00 ");
    table.Apply(DecodeReport(MakeReport(MacOf(2), {10, 0, 0, 2}, "GW2")), " 10:00:01 ");
    ASSERT_EQ(table.Apply(DecodeReport(MakeReport(kMac, {10, 0, 0, 9}, "renamed")), " 10:00:05 "),
              0u);
    ASSERT_EQ(table.size(), 2u);
    const ReportRowTexts expected{"1", "renamed", "10.0.0.9", "00-1a-b2-c3-d4-ff", " 2",
                                  " 10:00:00 ", " 10:00:05 "};
    EXPECT_EQ(table.row(0), expected);
    EXPECT_EQ(table.row(1)[kColumnNumber], "2");
    table.Apply(DecodeReport(MakeReport(kMac, kIp, "GW1")), " 10:00:09 ");
    EXPECT_EQ(table.row(0)[kColumnCount], " 3");
    EXPECT_EQ(table.row(0)[kColumnPrevious], " 10:00:05 ");
    EXPECT_EQ(table.row(0)[kColumnLatest], " 10:00:09 ");
}

// Only the MAC identifies a row, so a different IP updates that row instead of adding one.
TEST(ReportTable, EqualMacsFromTwoAddressesShareOneRow) {
    ReportTable table;
    table.Apply(DecodeReport(MakeReport(kMac, {10, 0, 0, 1}, "A")), " 10:00:00 ");
    EXPECT_EQ(table.Apply(DecodeReport(MakeReport(kMac, {10, 0, 0, 2}, "B")), " 10:00:01 "), 0u);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.row(0)[kColumnIp], "10.0.0.2");
    EXPECT_EQ(table.row(0)[kColumnCount], " 2");
}

// The first report leaves both times empty. The next report's time then fills previous as well as
// latest, rather than carrying the empty text into previous.
TEST(ReportTable, EmptyTimeTextWhenLocalTimeIsUnknown) {
    ReportTable table;
    table.Apply(DecodeReport(MakeReport(kMac, kIp, "")), "");
    table.Apply(DecodeReport(MakeReport(kMac, kIp, "")), " 10:00:00 ");
    EXPECT_EQ(table.row(0)[kColumnPrevious], " 10:00:00 ");
    EXPECT_EQ(table.row(0)[kColumnLatest], " 10:00:00 ");
}

// Once capacity is reached, each report from an unknown MAC returns no index and adds one to
// dropped(), even when the same MAC repeats. Known MACs still update their rows. Clear empties
// both the rows and the drop count, so a dropped MAC can then take row 0.
TEST(ReportTable, FullTableDropsNewGatewaysButKeepsCountingKnownOnes) {
    ReportTable table(3);
    for (std::uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(table.Apply(DecodeReport(MakeReport(MacOf(n), kIp, "")), "t"), n);
    }
    EXPECT_FALSE(table.Apply(DecodeReport(MakeReport(MacOf(3), kIp, "")), "t"));
    EXPECT_FALSE(table.Apply(DecodeReport(MakeReport(MacOf(3), kIp, "")), "t"));
    EXPECT_EQ(table.dropped(), 2u);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.Apply(DecodeReport(MakeReport(MacOf(1), kIp, "")), "t"), 1u);
    EXPECT_EQ(table.row(1)[kColumnCount], " 2");

    table.Clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.dropped(), 0u);
    EXPECT_EQ(table.Apply(DecodeReport(MakeReport(MacOf(3), kIp, "")), "t"), 0u);
    EXPECT_EQ(table.row(0)[kColumnCount], " 1");
}

// Row index 65534 shows the number "65535", the last slot; after that a new MAC is refused, while
// a known one still maps to its row.
TEST(ReportTable, DefaultCapacityIs65535Gateways) {
    ReportTable table;
    for (std::uint32_t n = 0; n < kReportTableCapacity; ++n) {
        ASSERT_EQ(table.Apply(DecodeReport(MakeReport(MacOf(n), kIp, "")), "t"), n);
    }
    EXPECT_EQ(table.row(65534)[kColumnNumber], "65535");
    EXPECT_FALSE(table.Apply(DecodeReport(MakeReport(MacOf(70000), kIp, "")), "t"));
    EXPECT_EQ(table.Apply(DecodeReport(MakeReport(MacOf(0), kIp, "")), "t"), 0u);
}


// BindPortOf keeps the low 16 bits of the value: 65536 + 80 wraps to 80, and -1, with all bits
// set, becomes 65535.
TEST(ListenerPort, BindsTheLowSixteenBits) {
    EXPECT_EQ(BindPortOf(16800), 16800);
    EXPECT_EQ(BindPortOf(0), 0);
    EXPECT_EQ(BindPortOf(65535), 65535);
    EXPECT_EQ(BindPortOf(65536 + 80), 80);
    EXPECT_EQ(BindPortOf(-1), 65535);
}

}  // namespace
}  // namespace kvr::report
