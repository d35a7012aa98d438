// The discovery request and reply bytes and the records built from replies.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/gateway_record_text.h"
#include "protocol/discovery.h"
#include "protocol/discovery_codec.h"
#include "res/gbk.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a reply with every field set to a distinct value, so that each offset test can find its
// field; the parse tests compare against a fresh call, so the codec must round-trip every field
// here exactly.
DiscoveryReply SampleReply() {
    DiscoveryReply reply;
    reply.modelCode = kModelCodeKvr640Slim;
    reply.firmwareMajor = 2;
    reply.firmwareMinor = 10;
    reply.mac = {0x00, 0x1C, 0xAB, 0x0D, 0xEF, 0x7F};
    reply.address = 0xC0A8000Bu;
    reply.userPassword = true;
    reply.backgroundPassword = false;
    // The reply carries the name as GBK bytes, so the row texts below convert back with GbkToUtf8
    // before comparing.
    reply.name = Utf8ToGbk("网关A");
    // A value of 1 reads as remote configuration allowed; the record cases show that 0 and 2 both
    // read as forbidden.
    reply.remotePermission = 1;
    return reply;
}

// Copies the encoder's output into a std::vector so that slices of it compare directly with Bytes
// literals.
Bytes Encoded(const DiscoveryReply& reply) {
    const auto bytes = EncodeDiscoveryReply(reply);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(DiscoveryCodec, RequestIsCommandThreeWithoutData) {
    const auto request = BuildDiscoveryRequest();
    // Eight bytes: command 3 big-endian in the first four, then four zero bytes; any other
    // command, such as 5 below, is not a request.
    EXPECT_EQ(Bytes(request.begin(), request.end()), (Bytes{0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(IsDiscoveryRequest(request));
    EXPECT_FALSE(IsDiscoveryRequest(Bytes{0, 0, 0, 5, 0, 0, 0, 0}));
}

TEST(DiscoveryCodec, ReplyFieldsSitAtTheirOffsets) {
    const Bytes bytes = Encoded(SampleReply());
    // 68 bytes in all: the name runs from 44 to 63 and the remote permission fills the last four
    // bytes, 64 to 67.
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 0, 3}));
    // The model code takes three bytes, 9 to 11: 0x0242EE is 2·65536 + 0x42·256 + 0xEE = 148206,
    // the supported model's code.
    EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.begin() + 12), (Bytes{0x02, 0x42, 0xEE}));
    // Firmware major and minor as two 16-bit big-endian values: 2 and 10.
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 28), (Bytes{0, 2, 0, 10}));
    // The MAC fills bytes 28 to 33; its first byte 0x00 and its last byte 0x7F are checked here.
    EXPECT_EQ(bytes[28], 0x00);
    EXPECT_EQ(bytes[33], 0x7F);
    EXPECT_EQ(Bytes(bytes.begin() + 36, bytes.begin() + 40), (Bytes{192, 168, 0, 11}));
    EXPECT_EQ(bytes[43], 0x01);
    EXPECT_EQ(bytes[44], 0xCD);  // GBK of "网"
    EXPECT_EQ(Bytes(bytes.begin() + 64, bytes.end()), (Bytes{0, 0, 0, 1}));
    // Parsing the whole encoding gives back the sample field for field.
    EXPECT_EQ(ParseDiscoveryReply(bytes, SearchForm::kBroadcast), SampleReply());
}

// A broadcast reply must be at least 16 bytes long and a reply at an address at least 4; both
// forms need command 3, and 3 or 0 bytes are refused by both.
TEST(DiscoveryCodec, AcceptsRepliesByLengthAndCommandPerForm) {
    const Bytes full = Encoded(SampleReply());
    struct Case {
        std::size_t length;
        std::uint8_t command;
        bool broadcast;
        bool atAddress;
    };
    const Case cases[] = {
        {68, 3, true, true}, {16, 3, true, true}, {15, 3, false, true}, {4, 3, false, true},
        {3, 3, false, false}, {68, 5, false, false}, {0, 3, false, false},
    };
    for (const Case& c : cases) {
        Bytes datagram(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.length));
        // A datagram shorter than four bytes has no command byte to set.
        if (c.length >= 4) datagram[3] = c.command;
        EXPECT_EQ(ParseDiscoveryReply(datagram, SearchForm::kBroadcast).has_value(), c.broadcast)
            << c.length;
        EXPECT_EQ(ParseDiscoveryReply(datagram, SearchForm::kAtAddress).has_value(), c.atAddress)
            << c.length;
    }
}

// Cut at 30 bytes: the firmware at 24 to 27 survives, only MAC bytes 28 and 29 remain, and every
// later field, the password flag included, reads as zero or empty.
TEST(DiscoveryCodec, FieldsPastAShortReplyReadAsZero) {
    const Bytes full = Encoded(SampleReply());
    const auto reply = ParseDiscoveryReply(Bytes(full.begin(), full.begin() + 30),
                                           SearchForm::kBroadcast);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->firmwareMajor, 2);
    EXPECT_EQ(reply->mac, (std::array<std::uint8_t, 6>{0x00, 0x1C, 0, 0, 0, 0}));
    EXPECT_EQ(reply->address, 0u);
    EXPECT_EQ(reply->name, "");
    EXPECT_EQ(reply->remotePermission, 0u);
    EXPECT_FALSE(reply->userPassword);
}

// A 20-byte name fills bytes 44 to 63 with no terminating zero; the parser still stops at 20
// bytes, and a 69th byte does not lengthen the name.
TEST(DiscoveryCodec, NameOfTwentyBytesWithoutTerminator) {
    DiscoveryReply sample = SampleReply();
    sample.name = "ABCDEFGHIJKLMNOPQRST";
    Bytes bytes = Encoded(sample);
    EXPECT_EQ(bytes[63], 'T');
    EXPECT_EQ(ParseDiscoveryReply(bytes, SearchForm::kBroadcast)->name, "ABCDEFGHIJKLMNOPQRST");
    bytes.push_back('X');  // bytes past the 68th are not part of the name
    EXPECT_EQ(ParseDiscoveryReply(bytes, SearchForm::kBroadcast)->name.size(), 20u);
}

// A record found at an address always takes position 1 and a plain "1", while broadcast positions
// are padded to two places (" 1", "12"); the unsupported model 26511 shows "其它设备" from a broadcast
// but "不支持设备" at an address.
TEST(DiscoveryCodec, RecordsOfBothSearchForms) {
    struct Case {
        std::uint32_t model;
        std::uint32_t remote;
        SearchForm form;
        int position;
        const char* no;
        const char* name;
        const char* modelText;
        const char* remoteText;
    };
    const Case cases[] = {
        {kModelCodeKvr640Slim, 1, SearchForm::kBroadcast, 1, " 1", "网关A", "KVR-640Slim", "允许远程配置"},
        {kModelCodeKvr640Slim, 2, SearchForm::kBroadcast, 12, "12", "网关A", "KVR-640Slim", "禁止远程配置"},
        {26511, 1, SearchForm::kBroadcast, 2, " 2", "不支持设备", "其它设备", "允许远程配置"},
        {26511, 0, SearchForm::kAtAddress, 7, "1", "不支持设备", "不支持设备", "禁止远程配置"},
        {kModelCodeKvr640Slim, 1, SearchForm::kAtAddress, 1, "1", "网关A", "KVR-640Slim", "允许远程配置"},
    };
    for (const Case& c : cases) {
        DiscoveryReply reply = SampleReply();
        reply.modelCode = c.model;
        reply.remotePermission = c.remote;
        const GatewayRecord record = BuildDeviceRecord(reply, c.form, c.position);
        // Labels each failure with the case's number text.
        SCOPED_TRACE(c.no);
        // The record as the reply says it...
        EXPECT_EQ(record.foundAtAddress, c.form == SearchForm::kAtAddress);
        EXPECT_EQ(record.position, c.form == SearchForm::kAtAddress ? 1 : c.position);
        EXPECT_EQ(record.modelCode, c.model);
        EXPECT_EQ(record.name, Utf8ToGbk("网关A"));
        EXPECT_EQ(record.remoteAllowed, c.remote == 1);
        EXPECT_EQ(record.address, "192.168.0.11");
        EXPECT_EQ(record.mac, reply.mac);
        EXPECT_EQ(record.firmwareMajor, 2);
        EXPECT_EQ(record.firmwareMinor, 10);
        EXPECT_TRUE(record.userPassword);
        EXPECT_FALSE(record.backgroundPassword);
        EXPECT_EQ(record.adapter, "");
        // ... and as its row shows it.
        EXPECT_EQ(NumberText(record), c.no);
        EXPECT_EQ(GbkToUtf8(NameText(record)), c.name);
        EXPECT_EQ(GbkToUtf8(ModelText(record)), c.modelText);
        EXPECT_EQ(GbkToUtf8(RemoteText(record)), c.remoteText);
        // The MAC is shown as lower-case hex pairs joined by hyphens.
        EXPECT_EQ(MacText(record), "00-1c-ab-0d-ef-7f");
        EXPECT_EQ(FirmwareText(record), "2.10");
        EXPECT_EQ(GbkToUtf8(UserPasswordText(record)), "有");
        EXPECT_EQ(GbkToUtf8(BackgroundPasswordText(record)), "无");
    }
}

// A fixed seed of 7 keeps the 2000 random datagrams repeatable; every even case gets a valid
// command head so that it gets past the command check into the field reading, and any accepted
// reply must keep its limits and build a record.
TEST(DiscoveryCodec, AnyBytesGiveADefinedResult) {
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        Bytes datagram(random() % 80);
        for (auto& byte : datagram) byte = static_cast<std::uint8_t>(random());
        // The comma operator sets all four head bytes in one statement.
        if (datagram.size() >= 4 && i % 2 == 0) datagram[0] = datagram[1] = datagram[2] = 0, datagram[3] = 3;
        for (SearchForm form : {SearchForm::kBroadcast, SearchForm::kAtAddress}) {
            if (auto reply = ParseDiscoveryReply(datagram, form)) {
                EXPECT_LE(reply->name.size(), 20u);
                EXPECT_LE(reply->modelCode, 0xFFFFFFu);
                BuildDeviceRecord(*reply, form, 1);
            }
        }
    }
}

TEST(DiscoveryDestination, DemoMayAimTheBroadcastOnlyAtLoopback) {
    struct Case {
        const char* demoBroadcast;  // the environment variable's value; nullptr: not set
        std::uint32_t address;
    };
    const Case cases[] = {
        {nullptr, net::kBroadcastAddress},
        {"127.255.255.255", 0x7FFFFFFFu},
        {"127.0.0.9", 0x7F000009u},
        {"192.168.0.255", net::kBroadcastAddress},  // off the machine: not taken
        {"10.255.255.255", net::kBroadcastAddress},
        {"", net::kBroadcastAddress},
        {"loopback", net::kBroadcastAddress},
        {"128.0.0.1", net::kBroadcastAddress},
    };
    for (const Case& c : cases) {
        const net::Endpoint destination = BroadcastDestinationFor(c.demoBroadcast);
        EXPECT_EQ(destination.address, c.address) << (c.demoBroadcast ? c.demoBroadcast : "(unset)");
        EXPECT_EQ(destination.port, DEVICE_PORT);
    }
}

TEST(DiscoveryCodec, ARecordOfTheSupportedModelIsShownWithItsTableName) {
    // 148206 is the value of kModelCodeKvr640Slim, and the model table names it.
    EXPECT_EQ(SampleReply().modelCode, 148206u);
    EXPECT_EQ(ModelText(BuildDeviceRecord(SampleReply(), SearchForm::kBroadcast, 1)), "KVR-640Slim");
}

}  // namespace
}  // namespace kvr::proto
