// Which adapters a broadcast search sends out of, and which adapter a reply
// names, over a made-up list of adapters.
#include <gtest/gtest.h>

#include "protocol/search_adapters.h"

namespace kvr::proto {
namespace {

using net::NetworkInterface;

// name, index, address, netmask, up, loopback, broadcast
const std::vector<NetworkInterface> kAdapters = {
    {"lo", 1, 0x7F000001u, 0xFF000000u, true, true, false},
    {"eth0", 2, 0xC0000201u, 0xFFFFFF00u, true, false, true},      // 192.0.2.1/24
    {"eth0", 2, 0xCB007101u, 0xFFFFFF00u, true, false, true},      // 203.0.113.1/24, second address
    {"usb0", 3, 0xC6336401u, 0xFFFFFF80u, true, false, true},      // 198.51.100.1/25
    {"tun0", 4, 0xC6336481u, 0xFFFFFFFFu, true, false, false},     // point to point, no broadcast
    {"wlan0", 5, 0xC0000281u, 0xFFFFFF80u, false, false, true},    // down
};

std::vector<std::string> Names(const std::vector<NetworkInterface>& adapters) {
    std::vector<std::string> names;
    for (const auto& adapter : adapters) names.push_back(adapter.name + "@" + net::FormatAddress(adapter.address));
    return names;
}

TEST(SearchAdapters, SendsOnceOutOfEveryAdapterThatIsUpAndCanBroadcast) {
    const struct {
        std::string choice;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"eth0@192.0.2.1", "usb0@198.51.100.1"}},
        {"usb0", {"usb0@198.51.100.1"}},
        {"192.0.2.1", {"eth0@192.0.2.1"}},
        {"203.0.113.1", {"eth0@203.0.113.1"}},  // the adapter's second address
        {"lo", {}},
        {"tun0", {}},
        {"wlan0", {}},
        {"eth", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(SearchAdapters(kAdapters, c.choice)), c.expected) << c.choice;
    }
    EXPECT_TRUE(SearchAdapters({}, "").empty());
}

TEST(SearchAdapters, ReplyNamesTheAdapterAddressOfItsSubnetOrIsFlaggedOutside) {
    const struct {
        unsigned index;
        std::uint32_t gateway;
        std::optional<ReplyAdapter> expected;
    } cases[] = {
        {2, 0xC0000264u, ReplyAdapter{"eth0", 0xC0000201u, false}},  // 192.0.2.100
        {2, 0xCB007164u, ReplyAdapter{"eth0", 0xCB007101u, false}},  // 203.0.113.100: second address
        {2, 0xC0A80001u, ReplyAdapter{"eth0", 0xC0000201u, true}},   // 192.168.0.1: factory address
        {3, 0xC6336490u, ReplyAdapter{"usb0", 0xC6336401u, true}},   // other half of the /24
        {1, 0x7F000002u, ReplyAdapter{"lo", 0x7F000001u, false}},
        {9, 0xC0000264u, std::nullopt},                              // unknown adapter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdapterOfReply(kAdapters, c.index, c.gateway), c.expected)
            << c.index << " " << net::FormatAddress(c.gateway);
    }
}

}  // namespace
}  // namespace kvr::proto
