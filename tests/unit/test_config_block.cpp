// The user (60-byte) and background (164-byte) configuration blocks, both
// ways. Expected bytes come from the block layouts: a zeroed frame with the
// listed fields patched in, so every byte not listed must be zero.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "protocol/config_block.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One run of bytes to copy into a frame at offset |at|. Frame applies the patches in list order,
// so where two overlap the later one wins.
struct Patch {
    std::size_t at;
    Bytes bytes;
};

// Builds an expected block: |size| zero bytes with each patch copied in. at() throws
// std::out_of_range when a patch runs past |size|, so a misplaced offset fails the test instead of
// writing past the vector.
Bytes Frame(std::size_t size, std::initializer_list<Patch> patches) {
    Bytes frame(size, 0);
    for (const Patch& patch : patches) {
        for (std::size_t i = 0; i < patch.bytes.size(); ++i) frame.at(patch.at + i) = patch.bytes[i];
    }
    return frame;
}

// Text bytes with no terminator; in a zeroed Frame the rest of the field stays zero.
Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Parses |reply| into a default-constructed configuration. EXPECT_TRUE rather than ASSERT_TRUE
// still hands the configuration back when the block is refused, so the caller's own checks run and
// report too.
std::unique_ptr<CConfiguration> Parse(const Bytes& reply, int mode) {
    auto configuration = std::make_unique<CConfiguration>();
    EXPECT_TRUE(FillConfigurationFromBlock(reply, mode, *configuration));
    return configuration;
}

// ---------------------------------------------------------------- reading

TEST(ReadUserBlock, FillsNetworkPasswordAndReport) {
    // 0x25 at byte 3 is the command that BuildReadRequest puts there for the user mode. Port
    // 0x41A0 is 16800 and period 0x0100 is 256, both big-endian.
    const Bytes reply = Frame(60, {{0, {0, 0, 0, 0x25, 0, 0, 0, 0x34}},
                                   {8, {0, 0, 0, 2}},
                                   {12, {192, 168, 1, 100}},
                                   {16, {255, 255, 255, 0}},
                                   {20, {192, 168, 1, 1}},
                                   {24, {8, 8, 8, 8}},
                                   {28, {0, 0, 0, 0}},
                                   {32, Ascii("secret")},
                                   {52, {10, 0, 0, 5}},
                                   {56, {0x41, 0xA0}},
                                   {58, {0x01, 0x00}}});
    const auto c = Parse(reply, kUserMode);
    EXPECT_EQ(c->m_ethernet.m_nIPMode, 2);
    EXPECT_EQ(c->m_ethernet.m_strIP, "192.168.1.100");
    EXPECT_EQ(c->m_ethernet.m_strMask, "255.255.255.0");
    EXPECT_EQ(c->m_ethernet.m_strGateway, "192.168.1.1");
    EXPECT_EQ(c->m_ethernet.m_strDNS1, "8.8.8.8");
    EXPECT_EQ(c->m_ethernet.m_strDNS2, "0.0.0.0");
    EXPECT_EQ(c->m_advance.m_strUserPassword, "secret");
    // A period of 256 s (01 00) turns the report on.
    EXPECT_EQ(c->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(c->m_ipReport.m_strIP, "10.0.0.5");
    EXPECT_EQ(c->m_ipReport.m_nPort, 16800);
    EXPECT_EQ(c->m_ipReport.m_nPeriod, 256);
    // Not part of the user block: they keep their defaults.
    EXPECT_EQ(c->m_ethernet.m_strName, "");
    EXPECT_EQ(c->m_advance.m_strAdminPassword, "");
    // "300" is the default-constructed value 1, which the user block never touches.
    EXPECT_EQ(c->m_parameter.m_strValue1, "300");
}

TEST(ReadBlock, AllOnesAddressesTakeTheirRowDefaults) {
    const Bytes ones = {0xFF, 0xFF, 0xFF, 0xFF};
    struct Case {
        int mode;
        std::size_t reportAt;
    };
    // Offsets 12 to 28 hold the address, mask, gateway and two DNS addresses in both layouts. Only
    // the report differs: it sits at 52 in the user block and at 156 in the background block.
    // Bytes {0, 10} at report + 6 give a period of 10, which turns the report on.
    for (const Case& k : {Case{kUserMode, 52}, Case{kBackgroundMode, 156}}) {
        Bytes reply = Frame(BlockSize(k.mode), {{12, ones}, {16, ones}, {20, ones}, {24, ones},
                                                {28, ones}, {k.reportAt, ones},
                                                {k.reportAt + 6, {0, 10}}});
        const auto c = Parse(reply, k.mode);
        EXPECT_EQ(c->m_ethernet.m_strIP, "192.168.0.11");
        EXPECT_EQ(c->m_ethernet.m_strMask, "255.255.255.0");
        EXPECT_EQ(c->m_ethernet.m_strGateway, "192.168.0.1");
        EXPECT_EQ(c->m_ethernet.m_strDNS1, "0.0.0.0");
        EXPECT_EQ(c->m_ethernet.m_strDNS2, "0.0.0.0");
        EXPECT_EQ(c->m_ipReport.m_nEnable, 1);
        EXPECT_EQ(c->m_ipReport.m_strIP, "");
    }
}

TEST(ReadBlock, IpModeOutsideTheThreeMethodsBecomesDhcp) {
    struct Case {
        Bytes field;
        int expected;
    };
    // The field is a big-endian 32-bit value. {0,0,1,0} is 256, so like 3 and all ones it falls
    // outside 0 to 2 and is read as 1.
    const Case cases[] = {{{0, 0, 0, 0}, 0},   {{0, 0, 0, 1}, 1}, {{0, 0, 0, 2}, 2},
                          {{0, 0, 0, 3}, 1},   {{0, 0, 1, 0}, 1}, {{0xFF, 0xFF, 0xFF, 0xFF}, 1}};
    for (const Case& k : cases) {
        EXPECT_EQ(Parse(Frame(60, {{8, k.field}}), kUserMode)->m_ethernet.m_nIPMode, k.expected);
    }
}

TEST(ReadBlock, ZeroPeriodLeavesTheReportOffWhateverTheOtherBytes) {
    // A zero period turns the report off, and the bytes beside it are then not taken. The address
    // stays empty, and port and period stay at 16800 and 10 rather than 0x1234 and 0.
    const auto c = Parse(Frame(60, {{52, {10, 1, 2, 3}}, {56, {0x12, 0x34}}, {58, {0, 0}}}),
                         kUserMode);
    EXPECT_EQ(c->m_ipReport.m_nEnable, 0);
    EXPECT_EQ(c->m_ipReport.m_strIP, "");
    EXPECT_EQ(c->m_ipReport.m_nPort, 16800);
    EXPECT_EQ(c->m_ipReport.m_nPeriod, 10);
}

TEST(ReadBlock, FullWidthTextsHaveNoTerminator) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // The name is at 32, the user password at 52 and the admin password at 72, each 20 bytes. The
    // first two are full, so each runs straight into the next field with no zero between them.
    const auto c = Parse(Frame(164, {{32, Ascii(twenty)}, {52, Ascii(twenty)},
                                     {72, Ascii("\xC3\xDC\xC2\xEB")}}),  // "密码" in GBK
                         kBackgroundMode);
    EXPECT_EQ(c->m_ethernet.m_strName, twenty);
    EXPECT_EQ(c->m_advance.m_strUserPassword, twenty);
    EXPECT_EQ(c->m_advance.m_strAdminPassword, "\xC3\xDC\xC2\xEB");
}

TEST(ReadBackgroundBlock, ConfigurationMethodAndRtuValues) {
    // Byte 3 holds 5, the background read command. Byte 95 = 255 gives configuration method 1, and
    // 1 gives method 0 (checked at the end). Work mode 0 at 112 reads value 1 from 116 (0x03E8 =
    // 1000) and value 2 from 120 as a signed number, so all ones reads as -1. Period 0x012C is
    // 300.
    const auto c = Parse(Frame(164, {{0, {0, 0, 0, 5, 0, 0, 0, 0x9C}},
                                     {95, {255}},
                                     {112, {0, 0, 0, 0}},
                                     {116, {0, 0, 0x03, 0xE8}},
                                     {120, {0xFF, 0xFF, 0xFF, 0xFF}},
                                     {128, {0, 0, 0, 9}},
                                     {148, {7}},
                                     {156, {192, 168, 0, 9}},
                                     {160, {0x41, 0xA0}},
                                     {162, {0x01, 0x2C}}}),
                         kBackgroundMode);
    EXPECT_EQ(c->m_parameter.m_nConfigMethod, 1);
    EXPECT_EQ(c->m_parameter.m_nWorkMode, 0);
    EXPECT_EQ(c->m_parameter.m_strValue1, "1000");
    EXPECT_EQ(c->m_parameter.m_strValue2, "-1");
    EXPECT_EQ(c->m_parameter.m_strValue3, "1");  // only the custom mode reads it
    // In this work mode the unit identifier byte 7 at 148 is not read, so the unit identifier mode
    // stays 0.
    EXPECT_EQ(c->m_parameter.m_nUnitIdMode, 0);
    EXPECT_EQ(c->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(c->m_ipReport.m_strIP, "192.168.0.9");
    EXPECT_EQ(c->m_ipReport.m_nPeriod, 300);
    EXPECT_EQ(Parse(Frame(164, {{95, {1}}}), kBackgroundMode)->m_parameter.m_nConfigMethod, 0);
}

TEST(ReadBackgroundBlock, CustomModeReadsCountsAndUnitIdentifier) {
    struct Case {
        std::uint8_t unitId;
        int unitIdMode;
        std::string value2;
    };
    // 255 means the unit identifier is ignored and keeps the default value 2.
    const Case cases[] = {{255, 0, "0"}, {17, 1, "17"}, {0, 1, "0"}};
    for (const Case& k : cases) {
        // Work mode 1 reads value 1 from 128 and value 3 from 140. The 99 at 124 and the 98 at 144
        // are never taken, although a write fills 124 to 136 with value 1 and 140 and 144 with
        // value 3.
        const auto c = Parse(Frame(164, {{112, {0, 0, 0, 1}},
                                         {124, {0, 0, 0, 99}},
                                         {128, {0, 0, 0, 10}},
                                         {140, {0, 0, 0, 20}},
                                         {144, {0, 0, 0, 98}},
                                         {148, {k.unitId}}}),
                             kBackgroundMode);
        EXPECT_EQ(c->m_parameter.m_nWorkMode, 1);
        EXPECT_EQ(c->m_parameter.m_strValue1, "10");
        EXPECT_EQ(c->m_parameter.m_strValue3, "20");
        EXPECT_EQ(c->m_parameter.m_nUnitIdMode, k.unitIdMode);
        EXPECT_EQ(c->m_parameter.m_strValue2, k.value2);
    }
}

TEST(ReadBackgroundBlock, OtherWorkModeIsStoredAndValuesKeepDefaults) {
    // Work mode 7 is neither of the two known modes. The bytes at 116, 128 and 148 are skipped and
    // the values keep their defaults, while the mode itself is stored.
    const auto c = Parse(Frame(164, {{112, {0, 0, 0, 7}}, {116, {1, 2, 3, 4}},
                                     {128, {1, 2, 3, 4}}, {148, {3}}}),
                         kBackgroundMode);
    EXPECT_EQ(c->m_parameter.m_nWorkMode, 7);
    EXPECT_EQ(c->m_parameter.m_strValue1, "300");
    EXPECT_EQ(c->m_parameter.m_strValue2, "0");
    EXPECT_EQ(c->m_parameter.m_strValue3, "1");
    EXPECT_EQ(c->m_parameter.m_nUnitIdMode, 0);
}

TEST(ReadBlock, ReplyShorterThanTheLayoutIsRefusedAndChangesNothing) {
    for (const auto& [mode, size] : {std::pair{kUserMode, 60u}, std::pair{kBackgroundMode, 164u}}) {
        // Sizes 0, 8 and one byte short of the layout are all refused. The configuration keeps its
        // default-constructed empty address and IP mode 0, so no field is filled from a short
        // reply.
        for (std::size_t n : {std::size_t{0}, std::size_t{8}, std::size_t{size - 1}}) {
            CConfiguration c;
            EXPECT_FALSE(FillConfigurationFromBlock(Bytes(n, 0xFF), mode, c)) << n;
            EXPECT_EQ(c.m_ethernet.m_strIP, "");
            EXPECT_EQ(c.m_ethernet.m_nIPMode, 0);
        }
    }
}

// ---------------------------------------------------------------- writing

TEST(BuildUserBlock, EveryByteOfTheLayout) {
    // The name and admin password are set only to show that the user block leaves them out: no
    // patch covers their bytes.
    CConfiguration c;
    c.m_ethernet.m_strName = "not in the user block";
    c.m_ethernet.m_nIPMode = 2;
    c.m_ethernet.m_strIP = "192.168.1.100";
    c.m_ethernet.m_strMask = "255.255.255.0";
    c.m_ethernet.m_strGateway = "192.168.1.1";
    c.m_ethernet.m_strDNS1 = "8.8.4.4";
    c.m_ethernet.m_strDNS2 = "0.0.0.0";
    c.m_advance.m_strUserPassword = "pw";
    c.m_advance.m_strAdminPassword = "not in the user block";
    c.m_ipReport.m_nEnable = 1;
    c.m_ipReport.m_strIP = "10.0.0.5";
    c.m_ipReport.m_nPort = 16800;
    c.m_ipReport.m_nPeriod = 300;
    const Bytes expected = Frame(60, {{0, {0, 0, 0, 0x26, 0, 0, 0, 0x34}},
                                      {8, {0, 0, 0, 2}},
                                      {12, {192, 168, 1, 100}},
                                      {16, {255, 255, 255, 0}},
                                      {20, {192, 168, 1, 1}},
                                      {24, {8, 8, 4, 4}},
                                      {32, {'p', 'w'}},
                                      {52, {10, 0, 0, 5}},
                                      {56, {0x41, 0xA0}},
                                      {58, {0x01, 0x2C}}});
    EXPECT_EQ(BuildWriteRequest(c, kUserMode), expected);
}

TEST(BuildBackgroundBlock, RtuModeEveryByteOfTheLayout) {
    CConfiguration c;
    c.m_ethernet.m_strName = "Modbus_TCP";
    c.m_ethernet.m_nIPMode = 0;
    c.m_ethernet.m_strIP = "172.16.0.2";
    c.m_ethernet.m_strMask = "255.255.0.0";
    c.m_ethernet.m_strGateway = "172.16.0.1";
    c.m_ethernet.m_strDNS1 = "1.1.1.1";
    c.m_ethernet.m_strDNS2 = "9.9.9.9";
    c.m_advance.m_strUserPassword = "u";
    c.m_advance.m_strAdminPassword = "admin";
    c.m_parameter.m_nConfigMethod = 0;
    c.m_parameter.m_nWorkMode = 0;
    c.m_parameter.m_strValue1 = "1000";
    c.m_parameter.m_strValue2 = "  20ms";
    c.m_parameter.m_strValue3 = "77";  // not written in the RTU mode
    c.m_ipReport.m_nEnable = 1;
    c.m_ipReport.m_strIP = "192.168.0.200";
    c.m_ipReport.m_nPort = 16800;
    c.m_ipReport.m_nPeriod = 300;
    // Value 2 "  20ms" is written as 20 at 120: leading blanks are skipped and the trailing
    // letters dropped. Byte 95 is 1 for method 0. The bytes at 96 and 100 are the same in every
    // background block that these tests compare whole.
    const Bytes expected = Frame(164, {{0, {0, 0, 0, 6, 0, 0, 0, 0x9C}},
                                       {8, {0, 0, 0, 0}},
                                       {12, {172, 16, 0, 2}},
                                       {16, {255, 255, 0, 0}},
                                       {20, {172, 16, 0, 1}},
                                       {24, {1, 1, 1, 1}},
                                       {28, {9, 9, 9, 9}},
                                       {32, Ascii("Modbus_TCP")},
                                       {52, Ascii("u")},
                                       {72, Ascii("admin")},
                                       {95, {1}},
                                       {96, {0, 0, 0, 0xFF}},
                                       {100, {0, 0, 0, 8}},
                                       {112, {0, 0, 0, 0}},
                                       {116, {0, 0, 0x03, 0xE8}},
                                       {120, {0, 0, 0, 20}},
                                       {156, {192, 168, 0, 200}},
                                       {160, {0x41, 0xA0}},
                                       {162, {0x01, 0x2C}}});
    EXPECT_EQ(BuildWriteRequest(c, kBackgroundMode), expected);
}

TEST(BuildBackgroundBlock, CustomModeWritesCountsFourAndTwoTimes) {
    struct Case {
        int unitIdMode;
        std::string value2;
        std::uint8_t unitIdByte;
    };
    // Unit identifier mode 0 writes 0xFF. Mode 1 writes the low byte of value 2 (300 is 0x12C,
    // giving 0x2C). Mode 2 leaves zero. Method 1 writes 0xFF at 95.
    const Case cases[] = {{0, "5", 0xFF}, {1, "5", 5}, {1, "300", 0x2C}, {2, "5", 0}};
    for (const Case& k : cases) {
        CConfiguration c;
        c.m_parameter.m_nConfigMethod = 1;
        c.m_parameter.m_nWorkMode = 1;
        c.m_parameter.m_strValue1 = "10";
        c.m_parameter.m_strValue2 = k.value2;
        c.m_parameter.m_strValue3 = "20";
        c.m_parameter.m_nUnitIdMode = k.unitIdMode;
        const Bytes expected = Frame(164, {{0, {0, 0, 0, 6, 0, 0, 0, 0x9C}},
                                           {95, {0xFF}},
                                           {96, {0, 0, 0, 0xFF}},
                                           {100, {0, 0, 0, 8}},
                                           {112, {0, 0, 0, 1}},
                                           {124, {0, 0, 0, 10}},
                                           {128, {0, 0, 0, 10}},
                                           {132, {0, 0, 0, 10}},
                                           {136, {0, 0, 0, 10}},
                                           {140, {0, 0, 0, 20}},
                                           {144, {0, 0, 0, 20}},
                                           {148, {k.unitIdByte}}});
        EXPECT_EQ(BuildWriteRequest(c, kBackgroundMode), expected) << k.unitIdMode << k.value2;
    }
}

TEST(BuildBackgroundBlock, OtherWorkModeAndUnknownMethodLeaveZeros) {
    CConfiguration c;
    c.m_parameter.m_nConfigMethod = 5;
    c.m_parameter.m_nWorkMode = 0x102;  // only the low byte is written
    c.m_ethernet.m_nIPMode = 0x101;
    // Method 5 writes nothing at 95. The IP mode 0x101 and the work mode 0x102 are both cut to
    // their low byte, 1 and 2.
    const Bytes expected = Frame(164, {{0, {0, 0, 0, 6, 0, 0, 0, 0x9C}},
                                       {8, {0, 0, 0, 1}},
                                       {96, {0, 0, 0, 0xFF}},
                                       {100, {0, 0, 0, 8}},
                                       {112, {0, 0, 0, 2}}});
    EXPECT_EQ(BuildWriteRequest(c, kBackgroundMode), expected);
}

TEST(BuildBlock, ReportOffWritesEightZeroBytes) {
    for (const auto& [mode, at] : {std::pair{kUserMode, 52u}, std::pair{kBackgroundMode, 156u}}) {
        for (int enable : {0, 2}) {  // only 1 means on
            CConfiguration c;
            c.m_ipReport.m_nEnable = enable;
            c.m_ipReport.m_strIP = "10.0.0.1";
            c.m_ipReport.m_nPort = 1234;
            c.m_ipReport.m_nPeriod = 300;
            // Enable 2 counts as off, the same as 0. The report address, port and period are then
            // all zero in the request, even though values are set.
            const Bytes request = BuildWriteRequest(c, mode);
            EXPECT_EQ(Bytes(request.begin() + at, request.begin() + at + 8), Bytes(8, 0));
        }
    }
}

TEST(BuildBlock, TextsFillTwentyBytesWithoutTerminatorAndAreCutThere) {
    CConfiguration c;
    c.m_ethernet.m_strName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 bytes: cut at 20
    c.m_advance.m_strUserPassword = "ABCDEFGHIJKLMNOPQRST";
    const Bytes request = BuildWriteRequest(c, kBackgroundMode);
    EXPECT_EQ(Bytes(request.begin() + 32, request.begin() + 52), Ascii("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(Bytes(request.begin() + 52, request.begin() + 72), Ascii("ABCDEFGHIJKLMNOPQRST"));
    // Byte 72 starts the empty admin password, so the full 20-byte user password has carried no
    // terminator into it.
    EXPECT_EQ(request[72], 0);
}

TEST(BuildBlock, ReadBackGivesTheSameConfiguration) {
    CConfiguration original;
    original.m_ethernet.m_strName = "gw-1";
    original.m_ethernet.m_nIPMode = 1;
    original.m_ethernet.m_strIP = "10.20.30.40";
    original.m_ethernet.m_strMask = "255.0.0.0";
    original.m_ethernet.m_strGateway = "10.0.0.1";
    original.m_ethernet.m_strDNS1 = "0.0.0.0";
    original.m_ethernet.m_strDNS2 = "4.4.4.4";
    original.m_advance.m_strUserPassword = "\xD3\xC3\xBB\xA7";  // "用户"
    original.m_advance.m_strAdminPassword = "ABCDEFGHIJKLMNOPQRST";
    original.m_ipReport.m_nEnable = 1;
    original.m_ipReport.m_strIP = "192.168.0.2";
    original.m_ipReport.m_nPort = 65535;
    original.m_ipReport.m_nPeriod = 7200;
    original.m_parameter.m_nConfigMethod = 1;
    original.m_parameter.m_nWorkMode = 1;
    original.m_parameter.m_strValue1 = "256";
    original.m_parameter.m_strValue2 = "247";
    original.m_parameter.m_strValue3 = "0";
    original.m_parameter.m_nUnitIdMode = 1;
    for (int mode : {kUserMode, kBackgroundMode}) {
        Bytes reply = BuildWriteRequest(original, mode);
        // BuildWriteRequest puts the write command at byte 3; swapping in the read command makes
        // the request look like the reply a read would get.
        reply[3] = static_cast<std::uint8_t>(ReadCommand(mode));
        CConfiguration back;
        ASSERT_TRUE(FillConfigurationFromBlock(reply, mode, back));
        EXPECT_EQ(back.m_ethernet.m_nIPMode, 1);
        EXPECT_EQ(back.m_ethernet.m_strIP, original.m_ethernet.m_strIP);
        EXPECT_EQ(back.m_ethernet.m_strMask, original.m_ethernet.m_strMask);
        EXPECT_EQ(back.m_ethernet.m_strGateway, original.m_ethernet.m_strGateway);
        EXPECT_EQ(back.m_ethernet.m_strDNS1, original.m_ethernet.m_strDNS1);
        EXPECT_EQ(back.m_ethernet.m_strDNS2, original.m_ethernet.m_strDNS2);
        EXPECT_EQ(back.m_advance.m_strUserPassword, original.m_advance.m_strUserPassword);
        EXPECT_EQ(back.m_ipReport.m_nEnable, 1);
        EXPECT_EQ(back.m_ipReport.m_strIP, original.m_ipReport.m_strIP);
        EXPECT_EQ(back.m_ipReport.m_nPort, 65535);
        EXPECT_EQ(back.m_ipReport.m_nPeriod, 7200);
        // The user block carries only the network, user password and report fields. The name,
        // admin password, method, work mode and values are therefore compared only in the
        // background mode.
        if (mode == kBackgroundMode) {
            EXPECT_EQ(back.m_ethernet.m_strName, "gw-1");
            EXPECT_EQ(back.m_advance.m_strAdminPassword, original.m_advance.m_strAdminPassword);
            EXPECT_EQ(back.m_parameter.m_nConfigMethod, 1);
            EXPECT_EQ(back.m_parameter.m_nWorkMode, 1);
            EXPECT_EQ(back.m_parameter.m_strValue1, "256");
            EXPECT_EQ(back.m_parameter.m_strValue2, "247");
            EXPECT_EQ(back.m_parameter.m_strValue3, "0");
            EXPECT_EQ(back.m_parameter.m_nUnitIdMode, 1);
        }
    }
}

// ---------------------------------------------------------------- helpers and small frames


TEST(DottedBytes, SplitsIntoAtMostFourParts) {
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
    };
    // Each part is read as a number from its leading digits and cut to its low byte. "256" gives
    // 0, "257" gives 1 and "1a" gives 1. An empty part gives 0, and parts past the fourth are
    // ignored.
    const Case cases[] = {{"192.168.0.11", {192, 168, 0, 11}},
                          {"10.1.2", {10, 1, 2, 0}},  // three parts: fourth byte zero
                          {"", {0, 0, 0, 0}},
                          {"1.2.3.4.5", {1, 2, 3, 4}},
                          {"256.257.1.1", {0, 1, 1, 1}},  // low byte of each part
                          {"1a.2.3b.4", {1, 2, 3, 4}},
                          {"..7", {0, 0, 7, 0}}};
    for (const Case& k : cases) EXPECT_EQ(DottedBytes(k.text), k.bytes) << k.text;
}

TEST(ConfigurationFrames, ReadRequestsAndWriteAnswers) {
    // A read request is eight bytes with the mode's read command at byte 3: 0x25 for the user mode
    // and 0x05 for the background mode.
    EXPECT_EQ(BuildReadRequest(kUserMode), (Bytes{0, 0, 0, 0x25, 0, 0, 0, 0}));
    EXPECT_EQ(BuildReadRequest(kBackgroundMode), (Bytes{0, 0, 0, 0x05, 0, 0, 0, 0}));
    struct Case {
        Bytes answer;
        int mode;
        bool confirmed;
    };
    // A write counts as confirmed when byte 3 holds the mode's write command (0x26 for user, 0x06
    // for background); the bytes after it do not matter. 0x27, the user command under the
    // background mode, a first byte of 1 and a three-byte answer are each refused.
    const Case cases[] = {
        {{0, 0, 0, 0x26, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kUserMode, true},
        {{0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kBackgroundMode, true},
        {{0, 0, 0, 0x27, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}, kUserMode, false},
        {{0, 0, 0, 0x26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kBackgroundMode, false},
        {{1, 0, 0, 0x26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kUserMode, false},
        {{0, 0, 0}, kUserMode, false},
    };
    for (const Case& k : cases) EXPECT_EQ(IsWriteConfirmed(k.answer, k.mode), k.confirmed);
}

TEST(ConfigurationFrames, OlderModelsHaveNoLayout) {
    EXPECT_FALSE(IsBlockLayoutKnown(26511));
    EXPECT_FALSE(IsBlockLayoutKnown(26611));
    EXPECT_TRUE(IsBlockLayoutKnown(148206));
    // Codes the model table does not know take the layout here, as ever.
    EXPECT_TRUE(IsBlockLayoutKnown(0));
    EXPECT_TRUE(IsBlockLayoutKnown(0x012345));
    EXPECT_TRUE(IsBlockLayoutKnown(-1));
}

}  // namespace
}  // namespace kvr::proto
