// The simulator's configuration file format.
#include <gtest/gtest.h>

#include "res/gbk.h"
#include "sim/config_file.h"

namespace kvr::sim {
namespace {

using namespace std::chrono_literals;

TEST(SimConfigFile, ReadsEverySettingAndDefaults) {
    // Four lines give two gateways: the "#" line, the blank line and the trailing "# second line"
    // text are skipped.
    const std::string text =
        "# two gateways\n"
        "\n"
        "name=网关A ip=127.0.0.9 mac=00-1c-50-aa-bb-cc model=0x123 firmware=3.14 remote=2 "
        "user-password=1234 background-password=5678 report=127.0.0.1:16800:5 delay=7 "
        "reply-length=30 ignore-requests=2 fault=slow-pieces fault-command=0x25\n"
        "delay=random  # second line\n";
    std::string error;
    // The parse result is tested for truth and dereferenced, and error carries the message when it
    // fails.
    const auto gateways = ParseConfigText(text, &error);
    ASSERT_TRUE(gateways) << error;
    ASSERT_EQ(gateways->size(), 2u);
    const GatewayConfig& a = (*gateways)[0];
    EXPECT_EQ(GbkToUtf8(a.name), "网关A");
    EXPECT_EQ(a.address, 0x7F000009u);
    EXPECT_EQ(a.mac, (std::array<std::uint8_t, 6>{0x00, 0x1c, 0x50, 0xaa, 0xbb, 0xcc}));
    EXPECT_EQ(a.modelCode, 0x123u);
    EXPECT_EQ(a.firmwareMajor, 3);
    EXPECT_EQ(a.firmwareMinor, 14);
    EXPECT_EQ(a.remotePermission, 2u);
    EXPECT_EQ(a.userPassword, "1234");
    EXPECT_EQ(a.backgroundPassword, "5678");
    EXPECT_EQ(a.reportTarget, 0x7F000001u);
    EXPECT_EQ(a.reportPort, 16800);
    // The report setting is target:port:period, with the period in seconds, while delay is in
    // milliseconds.
    EXPECT_EQ(a.reportPeriod, 5s);
    EXPECT_EQ(a.discoveryDelay, 7ms);
    EXPECT_EQ(a.discoveryReplyLength, 30u);
    EXPECT_EQ(a.ignoreFirstRequests, 2);
    EXPECT_EQ(a.fault, TcpFault::kSlowPieces);
    EXPECT_EQ(a.faultCommand, 0x25u);
    // The second gateway sets only the delay, so its address and name show the values taken when a
    // line omits them.
    const GatewayConfig& b = (*gateways)[1];
    EXPECT_TRUE(b.randomDiscoveryDelay);
    EXPECT_EQ(b.address, 0x7F000003u);  // second gateway: 127.0.0.3
    EXPECT_EQ(b.name, "Modbus_TCP");
}

TEST(SimConfigFile, TakesAnyAddressForAGateway) {
    // Gateways may sit behind any adapter, not only on loopback.
    const auto gateways = ParseConfigText("ip=192.0.2.10\nip=203.0.113.7\n", nullptr);
    ASSERT_TRUE(gateways);
    ASSERT_EQ(gateways->size(), 2u);
    EXPECT_EQ((*gateways)[0].address, 0xC000020Au);
    EXPECT_EQ((*gateways)[1].address, 0xCB007107u);
}

TEST(SimConfigFile, RefusesBadLinesNamingThem) {
    const char* bad[] = {
        "name",                          // no value
        "colour=red",                    // unknown key
        "ip=0.0.0.0",                    // not one address
        "ip=192.0.2.300",                // not an address
        "report=10.0.0.1:16800:5",       // reports stay on the machine
        "name=ABCDEFGHIJKLMNOPQRSTU",    // 21 bytes
        "delay=21", "fault=loud", "mac=00-11-22", "firmware=1", "model=abc",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(ParseConfigText(std::string("ip=127.0.0.2\n") + line, &error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kvr::sim
