// The dotted-address rule: the model's own copy of the inet_addr conversion,
// checked against a table of its rules and against the platform's inet_addr.
#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#endif
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "model/dotted_address.h"

namespace kvr {
namespace {

struct AddressCase {
    const char* text;
    std::optional<std::uint32_t> address;
};

const AddressCase kCases[] = {
    // four decimal parts
    {"192.168.0.11", 0xC0A8000Bu},
    {"0.0.0.0", 0u},
    {"255.255.255.254", 0xFFFFFFFEu},
    {"255.255.255.255", std::nullopt},  // the all-ones error value
    {"256.1.1.1", std::nullopt},
    {"1.2.3.256", std::nullopt},
    // fewer parts: the last one fills the rest
    {"10", 10u},
    {"4294967294", 0xFFFFFFFEu},
    {"4294967295", std::nullopt},
    {"4294967296", std::nullopt},
    {"1.2", 0x01000002u},
    {"1.16777215", 0x01FFFFFFu},
    {"1.16777216", std::nullopt},
    {"1.2.3", 0x01020003u},
    {"1.2.65535", 0x0102FFFFu},
    {"1.2.65536", std::nullopt},
    // bases
    {"0x7f.1", 0x7F000001u},
    {"0X7F.0.0.1", 0x7F000001u},
    {"010.0.0.1", 0x08000001u},
    {"0377.0377.0377.0376", 0xFFFFFFFEu},
    {"0xffffffff", std::nullopt},
    {"08.1.1.1", std::nullopt},  // 8 is no octal digit
    {"0x", std::nullopt},        // "0" and a stray 'x'
    {"0xg.1.1.1", std::nullopt},
    {"00000000000000000001.2.3.4", 0x01020304u},
    // form
    {"", std::nullopt},
    {".1.2.3", std::nullopt},
    {"1..2.3", std::nullopt},
    {"1.2.3.", std::nullopt},
    {"1.2.3.4.5", std::nullopt},
    {"+1.2.3.4", std::nullopt},
    {"-1", std::nullopt},
    {" 1.2.3.4", std::nullopt},
    {"1.2.3.4 trailing words", 0x01020304u},  // white space ends the address
    {"1.2.3.4\t", 0x01020304u},
    {"1.2.3.4x", std::nullopt},
    {"1. 2.3.4", std::nullopt},
    {"a.b.c.d", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"1.2.3.99999999999999999999", std::nullopt},
};

TEST(DottedAddress, FollowsTheRulesOfInetAddr) {
    for (const AddressCase& c : kCases) {
        EXPECT_EQ(ParseDottedAddress(c.text), c.address) << '"' << c.text << '"';
        EXPECT_EQ(IsDottedAddress(c.text), c.address.has_value()) << '"' << c.text << '"';
    }
}

TEST(DottedAddress, AddressesOfTheSocketLayer) {
    // The socket layer connects and searches with this parser too.
    EXPECT_EQ(ParseDottedAddress("192.168.0.11"), 0xC0A8000Bu);
    EXPECT_EQ(ParseDottedAddress("127.1"), 0x7F000001u);
    EXPECT_EQ(ParseDottedAddress("255.255.255.255"), std::nullopt);
    EXPECT_EQ(ParseDottedAddress("abc"), std::nullopt);
    EXPECT_EQ(ParseDottedAddress(""), std::nullopt);
    // A zero byte ends the text, as it ends the C string of inet_addr.
    EXPECT_EQ(ParseDottedAddress(std::string_view("127.0.0.3\0junk", 14)), 0x7F000003u);
    EXPECT_EQ(ParseDottedAddress(std::string_view("\0" "1.2.3.4", 8)), std::nullopt);
}

TEST(DottedAddress, FormatsDecimalOctetsFirstOctetFirst) {
    struct Case {
        std::uint32_t address;
        const char* text;
    };
    const Case cases[] = {
        {0x00000000u, "0.0.0.0"},         {0x7F000001u, "127.0.0.1"},
        {0xC0A8000Bu, "192.168.0.11"},    {0xFFFFFFFFu, "255.255.255.255"},
        {0x0A00FF01u, "10.0.255.1"},      {0x01020304u, "1.2.3.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDottedAddress(c.address), c.text);
        const std::array<std::uint8_t, 4> octets = {
            static_cast<std::uint8_t>(c.address >> 24), static_cast<std::uint8_t>(c.address >> 16),
            static_cast<std::uint8_t>(c.address >> 8), static_cast<std::uint8_t>(c.address)};
        EXPECT_EQ(FormatDottedBytes(octets), c.text);
        if (c.address != 0xFFFFFFFFu) {
            EXPECT_EQ(ParseDottedAddress(c.text), c.address);
        }
        EXPECT_EQ(DottedBytes(c.text), octets);
    }
}

TEST(DottedAddress, AgreesWithThePlatformInetAddr) {
    // The table above plus combinations of awkward parts.
    const char* parts[] = {"0", "1", "255", "256", "0x", "0x1f", "0XFF", "017", "018", "",
                           "65535", "4294967295", "00", "9a"};
    std::vector<std::string> texts;
    for (const AddressCase& c : kCases) texts.emplace_back(c.text);
    for (const char* a : parts) {
        texts.emplace_back(a);
        for (const char* b : parts) {
            texts.push_back(std::string(a) + "." + b);
            for (const char* d : parts) texts.push_back(std::string(a) + "." + b + ".1." + d);
        }
    }
    for (const std::string& text : texts) {
        const auto platform = inet_addr(text.c_str());
        const std::optional<std::uint32_t> expected =
            platform == INADDR_NONE ? std::nullopt : std::optional<std::uint32_t>(ntohl(platform));
        EXPECT_EQ(ParseDottedAddress(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace kvr
