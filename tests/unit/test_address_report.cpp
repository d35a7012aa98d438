// The IP-address report codec of protocol/: the bytes a gateway sends and what
// the listener reads from any datagram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/address_report.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 76 bytes: the MAC at 36, the address at 44, the name at 56, |filler| elsewhere.
Bytes Datagram(std::uint8_t filler, const Bytes& mac, const Bytes& ip, const Bytes& name20) {
    Bytes bytes(76, filler);
    std::copy(mac.begin(), mac.end(), bytes.begin() + 36);
    std::copy(ip.begin(), ip.end(), bytes.begin() + 44);
    std::copy(name20.begin(), name20.end(), bytes.begin() + 56);
    return bytes;
}

Bytes Name20(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(20, 0);
    return bytes;
}

TEST(AddressReport, EncodesTheFieldsAtTheirOffsetsAndZerosElsewhere) {
    struct Case {
        AddressReport report;
        Bytes bytes;
    };
    // A vector, not an array: g++ 12 at -O3 takes the array's clean-up for a
    // read of an uninitialized name.
    const std::vector<Case> cases = {
        {{{0x00, 0x1c, 0x50, 0x00, 0x00, 0x02}, {127, 0, 0, 2}, "GW-A"},
         Datagram(0, {0x00, 0x1c, 0x50, 0x00, 0x00, 0x02}, {127, 0, 0, 2}, Name20("GW-A"))},
        {{{1, 2, 3, 4, 5, 6}, {192, 168, 0, 255}, "ABCDEFGHIJKLMNOPQRST"},
         Datagram(0, {1, 2, 3, 4, 5, 6}, {192, 168, 0, 255}, Name20("ABCDEFGHIJKLMNOPQRST"))},
        // Longer names are cut at the field's 20 bytes.
        {{{}, {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, Datagram(0, {}, {}, Name20("ABCDEFGHIJKLMNOPQRST"))},
        {{{}, {}, "\xCD\xF8\xB9\xD8"}, Datagram(0, {}, {}, Name20("\xCD\xF8\xB9\xD8"))},
    };
    for (const Case& c : cases) {
        const auto encoded = EncodeAddressReport(c.report);
        EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), c.bytes) << c.report.name;
        AddressReport back = c.report;
        back.name = back.name.substr(0, 20);
        EXPECT_EQ(DecodeAddressReport(encoded), back);
    }
}

TEST(AddressReport, PutLeavesOtherBytesAndStopsAtTheEnd) {
    const AddressReport report{{1, 2, 3, 4, 5, 6}, {10, 0, 0, 1}, "X"};
    Bytes bytes(76, 0xA5);
    PutAddressReport(report, bytes);
    EXPECT_EQ(bytes, Datagram(0xA5, {1, 2, 3, 4, 5, 6}, {10, 0, 0, 1}, Name20("X")));

    Bytes cut(46, 0xA5);  // ends inside the address
    PutAddressReport(report, cut);
    Bytes expected(46, 0xA5);
    std::copy_n(report.mac.begin(), 6, expected.begin() + 36);
    expected[44] = 10;
    expected[45] = 0;
    EXPECT_EQ(cut, expected);
}

TEST(AddressReport, DecodingIsTotal) {
    const Bytes full = Datagram(0xA5, {1, 2, 3, 4, 5, 6}, {10, 1, 2, 3}, Name20("GW"));
    struct Case {
        const char* what;
        std::size_t size;
        AddressReport expected;
    };
    const Case cases[] = {
        {"nothing", 0, {}},
        {"up to the MAC", 36, {}},
        {"half the MAC", 39, {{1, 2, 3, 0, 0, 0}, {}, ""}},
        {"MAC and filler", 44, {{1, 2, 3, 4, 5, 6}, {}, ""}},
        {"address cut", 46, {{1, 2, 3, 4, 5, 6}, {10, 1, 0, 0}, ""}},
        // The filler between the address and the name is not a field.
        {"up to the name", 56, {{1, 2, 3, 4, 5, 6}, {10, 1, 2, 3}, ""}},
        {"name cut", 57, {{1, 2, 3, 4, 5, 6}, {10, 1, 2, 3}, "G"}},
        {"whole", 76, {{1, 2, 3, 4, 5, 6}, {10, 1, 2, 3}, "GW"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeAddressReport(std::span(full).first(c.size)), c.expected) << c.what;
    }
    // A name filling its 20 bytes has no end mark; bytes past the 76th are never read.
    Bytes longer = Datagram(0, {}, {}, Name20("ABCDEFGHIJKLMNOPQRST"));
    longer.push_back('U');
    EXPECT_EQ(DecodeAddressReport(longer).name, "ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
}  // namespace kvr::proto
