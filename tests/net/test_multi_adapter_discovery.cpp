// The broadcast search on a machine with several adapters: simulated gateways
// sit behind veth links, each leading to a network namespace of its own, all
// inside the private namespace the test runs in. The default route goes
// through the first link only, as on a PC whose office LAN holds the route.
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "model/dotted_address.h"
#include "model/gateway_record_text.h"
#include "net/support/cli_runner.h"
#include "net/support/link_topology.h"
#include "protocol/discovery.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "res/text_table.h"
#include "sim/simulator.h"

namespace kvr::proto {
namespace {

using testing_cli::CliRun;
using testing_cli::RunCli;
using testing_net::LinkTopology;

// A plain gateway at |address| with a MAC address of its own.
sim::GatewayConfig GatewayAt(std::uint32_t address, std::uint8_t macTail) {
    // Takes a single plain gateway config at |address| and replaces its MAC, so gateways built
    // with different tails count as different devices and equal tails count as the same one.
    sim::GatewayConfig config = sim::Simulator::PlainGateways(1, address).front();
    config.mac = {0x00, 0x1c, 0x50, 0xaa, 0x00, macTail};
    return config;
}

// An empty |adapter| leaves the choice unset, and the search then goes over every adapter the
// tests expect to see.
DeviceList Search(const std::string& adapter = "") {
    BroadcastSearchSettings settings;
    settings.adapter = adapter;
    BroadcastSearch search(settings);
    EXPECT_TRUE(search.Open());
    // The flag is never set, so the test never cuts Run short.
    const std::atomic<bool> stop{false};
    search.Run(nullptr, stop);
    // Takes the found list out of the search object before that object goes out of scope.
    return std::move(search.devices());
}

// The map holds pointers into |devices|, valid only while that list lives unchanged. If two
// records share an address, the later one wins.
std::map<std::string, const GatewayRecord*> ByAddress(const DeviceList& devices) {
    std::map<std::string, const GatewayRecord*> byAddress;
    for (const GatewayRecord& device : devices) byAddress[device.address] = &device;
    return byAddress;
}

// Two links, a gateway behind each (the first link also holds a second
// gateway), simulators started and stopped with the fixture.
class TwoLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // Link setup happens in the fixture's constructor, so the topology is checked before any
        // addresses or simulators are added to it.
        ASSERT_TRUE(links_.ok()) << links_.error();
        for (int link : {0, 1}) {
            // Each link gets peer host 10 as an extra address on its far side, where the simulator
            // answering for that link can be reached.
            links_.AddPeerAddress(link, LinkTopology::Host(link, 10));
        }
        // A second peer address on link 0 gives that link two gateways and link 1 one, three in
        // all.
        links_.AddPeerAddress(0, LinkTopology::Host(0, 11));
        // One simulator serves both gateways of link 0, each with its own MAC tail (1 and 2), so
        // the search must keep them apart.
        first_ = links_.StartSimulator(0, {GatewayAt(LinkTopology::HostAddress(0, 10), 1),
                                           GatewayAt(LinkTopology::HostAddress(0, 11), 2)});
        second_ = links_.StartSimulator(1, {GatewayAt(LinkTopology::HostAddress(1, 10), 3)});
        // Checked again after starting the simulators, because starting them can also put the
        // topology into an error state.
        ASSERT_TRUE(links_.ok()) << links_.error();
        // Waiting until both simulators are ready keeps a test's broadcast from going out before
        // anything on the far side listens.
        ASSERT_TRUE(first_ && first_->WaitReady()) << first_->error();
        ASSERT_TRUE(second_ && second_->WaitReady()) << second_->error();
    }

    // Declared before the simulators, so it is destroyed after them: members go in reverse order,
    // and both simulators stop before the links are torn down.
    LinkTopology links_{2};
    std::unique_ptr<sim::Simulator> first_;
    std::unique_ptr<sim::Simulator> second_;
};

TEST_F(TwoLinks, OneSearchFindsTheGatewaysBehindEveryLinkAndNamesTheirAdapters) {
    const DeviceList devices = Search();
    // Three gateways from one search with no adapter chosen: the search covers link 1 too, though
    // the default route uses only link 0.
    ASSERT_EQ(devices.size(), 3u);
    const auto byAddress = ByAddress(devices);
    const struct {
        std::string gateway;
        int link;
    } expected[] = {{LinkTopology::Host(0, 10), 0},
                    {LinkTopology::Host(0, 11), 0},
                    {LinkTopology::Host(1, 10), 1}};
    // The local end of each link is host 1, and each gateway must report that address as its
    // adapter address, along with the adapter's name.
    for (const auto& row : expected) {
        ASSERT_TRUE(byAddress.count(row.gateway)) << row.gateway;
        const GatewayRecord& device = *byAddress.at(row.gateway);
        EXPECT_EQ(device.adapter, LinkTopology::LocalName(row.link)) << row.gateway;
        EXPECT_EQ(device.adapterAddress, LinkTopology::Host(row.link, 1)) << row.gateway;
        EXPECT_FALSE(device.outsideAdapterSubnet) << row.gateway;
        // A gateway inside its adapter's subnet gets a cell of name, one space and address, with
        // no suffix after it.
        EXPECT_EQ(AdapterCellText(device),
                  LinkTopology::LocalName(row.link) + " " + LinkTopology::Host(row.link, 1));
    }
    // Rows are numbered in arrival order, without gaps.
    EXPECT_EQ(NumberText(devices[0]), " 1");
    // Only the first and third numbers are checked, because which gateway arrives first is not
    // fixed.
    EXPECT_EQ(NumberText(devices[2]), " 3");
}

TEST_F(TwoLinks, ChoosingOneAdapterFindsOnlyItsGateways) {
    const struct {
        std::string choice;
        std::size_t found;
        std::string adapter;
    } cases[] = {
        {LinkTopology::LocalName(1), 1, LinkTopology::LocalName(1)},  // by name
        {LinkTopology::Host(0, 1), 2, LinkTopology::LocalName(0)},    // by address
    };
    // Case one chooses link 1 by name and finds its single gateway. Case two chooses by link 0's
    // local address and finds both gateways behind it.
    for (const auto& c : cases) {
        const DeviceList devices = Search(c.choice);
        ASSERT_EQ(devices.size(), c.found) << c.choice;
        // Every record must name the chosen adapter, never the other one.
        for (const GatewayRecord& device : devices) EXPECT_EQ(device.adapter, c.adapter) << c.choice;
    }
    BroadcastSearchSettings missing;
    missing.adapter = "nosuchadapter";
    BroadcastSearch search(missing);
    EXPECT_FALSE(search.Open()) << "an adapter that is not there searches nothing";
}

TEST_F(TwoLinks, SearchAtAddressReachesAGatewayBehindTheSecondLink) {
    DeviceList devices;
    AtAddressSettings settings;
    settings.receiveTimeout = std::chrono::milliseconds(1000);
    // Host(1, 10) is reached through link 1 although the default route uses link 0. The one-second
    // receive time-out bounds how long the query waits.
    ASSERT_EQ(SearchAtAddress(LinkTopology::Host(1, 10), devices, settings), AtAddressResult::kFound);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].address, LinkTopology::Host(1, 10));
}

TEST_F(TwoLinks, CommandLineNamesTheAdapterAndLimitsTheSearchToOne) {
    const CliRun all = RunCli({"discover", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::map<std::string, nlohmann::json> byAddress;
    // The JSON output has one object per line, keyed here by its "ip" field, so three distinct
    // addresses must appear.
    for (const auto& device : all.JsonLines()) byAddress[device.at("ip")] = device;
    ASSERT_EQ(byAddress.size(), 3u) << all.out;
    const auto& behindSecond = byAddress.at(LinkTopology::Host(1, 10));
    EXPECT_EQ(behindSecond.at("adapter"), LinkTopology::LocalName(1));
    EXPECT_EQ(behindSecond.at("adapterAddress"), LinkTopology::Host(1, 1));
    EXPECT_EQ(behindSecond.at("outsideAdapterSubnet"), false);

    const CliRun one = RunCli({"discover", "--interface", LinkTopology::LocalName(1)});
    ASSERT_EQ(one.status, 0) << one.err;
    const auto lines = one.Lines();
    // With --interface naming link 1, the table holds a heading line and the one gateway behind
    // that link.
    ASSERT_EQ(lines.size(), 2u) << one.out;  // headings and one gateway
    EXPECT_NE(lines[0].find(TextUtf8(text::kListAdapter)), std::string::npos);
    EXPECT_NE(lines[1].find(LinkTopology::Host(1, 10)), std::string::npos);
    EXPECT_NE(lines[1].find(LinkTopology::LocalName(1) + " " + LinkTopology::Host(1, 1)),
              std::string::npos);

    const CliRun unknown = RunCli({"discover", "--interface", "nosuchadapter"});
    // An unknown interface ends the command with status 2, and the error text names it.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("nosuchadapter"), std::string::npos);
    // Combining --at with --interface lo also ends with status 2.
    EXPECT_EQ(RunCli({"discover", "--at", LinkTopology::Host(1, 10), "--interface", "lo"}).status, 2);
}

TEST(MultiAdapterSearch, GatewayHeardThroughTwoAdaptersIsListedOnce) {
    // The same gateway (one MAC address) answers behind both links, as when
    // two adapters sit on one network.
    LinkTopology links(2);
    ASSERT_TRUE(links.ok()) << links.error();
    links.AddPeerAddress(0, LinkTopology::Host(0, 20));
    links.AddPeerAddress(1, LinkTopology::Host(1, 20));
    // Both simulators use MAC tail 7 but different addresses, one per link.
    auto a = links.StartSimulator(0, {GatewayAt(LinkTopology::HostAddress(0, 20), 7)});
    auto b = links.StartSimulator(1, {GatewayAt(LinkTopology::HostAddress(1, 20), 7)});
    ASSERT_TRUE(a->WaitReady() && b->WaitReady());

    const DeviceList devices = Search();
    // Heard on two links yet listed once: records with the same MAC merge into one entry, numbered
    // 1.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(NumberText(devices[0]), " 1");
    EXPECT_EQ(MacText(devices[0]), "00-1c-50-aa-00-07");
    // The simulators counted two requests between them, while the list holds a single record.
    EXPECT_EQ(a->DiscoveryRequestCount() + b->DiscoveryRequestCount(), 2);
}

TEST(MultiAdapterSearch, GatewayOutsideItsLinksSubnetIsListedAndFlagged) {
    // A gateway still on a factory address of another network.
    LinkTopology links(2);
    ASSERT_TRUE(links.ok()) << links.error();
    // An address outside both links' subnets, placed on link 1 only.
    const std::string foreign = "203.0.113.200";
    links.AddPeerAddress(1, foreign);
    // The simulator's gateway takes the parsed address directly, and the test assumes the parse
    // succeeds.
    auto simulator = links.StartSimulator(1, {GatewayAt(*ParseDottedAddress(foreign), 9)});
    ASSERT_TRUE(simulator->WaitReady()) << simulator->error();

    const DeviceList devices = Search();
    ASSERT_EQ(devices.size(), 1u);
    const GatewayRecord& device = devices[0];
    EXPECT_EQ(device.address, foreign);
    EXPECT_EQ(device.adapter, LinkTopology::LocalName(1));
    // Still heard through link 1, but flagged. Its cell then gets the outside-subnet text appended
    // right after the local address.
    EXPECT_TRUE(device.outsideAdapterSubnet);
    EXPECT_EQ(AdapterCellText(device), LinkTopology::LocalName(1) + " " +
                                           LinkTopology::Host(1, 1) +
                                           Text(text::kOutsideAdapterSubnet));

    const CliRun listed = RunCli({"discover", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The only gateway found is this one, so the first JSON line carries its flag as true.
    EXPECT_EQ(listed.JsonLines().at(0).at("outsideAdapterSubnet"), true);
}

}  // namespace
}  // namespace kvr::proto
