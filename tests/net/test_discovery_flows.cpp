// The window's two searches as flows, with a scripted user, against
// simulated gateways inside the private network namespace: what each leaves
// in the device list and what it says.
#include <gtest/gtest.h>

#include "flow/discovery_flows.h"
#include "protocol/socket.h"
#include "res/text_ids.h"
#include "sim/simulator.h"
#include "support/scripted_user_interface.h"

namespace kvr {
namespace {

using namespace std::chrono_literals;
using Ids = std::vector<TextId>;
using sim::GatewayConfig;
using sim::Simulator;
using test::ScriptedUserInterface;

class DiscoveryFlows : public ::testing::Test {
protected:
    DiscoveryFlows() {
        // A stale row from an earlier search, which every search replaces.
        state.devices.push_back(GatewayRecord{});
        state.addressSearch.receiveTimeout = 500ms;
    }
    AppState state;
    ScriptedUserInterface ui;
};

TEST_F(DiscoveryFlows, BroadcastSearchListsEveryGatewayThroughItsProgressWindow) {
    std::vector<GatewayConfig> gateways = Simulator::PlainGateways(2);
    gateways[1].userPassword = "pw";
    Simulator simulator(gateways);
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    EXPECT_EQ(SearchAllGateways(state, ui, ""), SearchResult::kFound);
    EXPECT_EQ(ui.events, std::vector<std::string>{"search"});
    ASSERT_EQ(state.devices.size(), 2u);
    EXPECT_EQ(state.devices[0].address, "127.0.0.2");
    EXPECT_EQ(state.devices[0].position, 1);
    EXPECT_EQ(state.devices[1].address, "127.0.0.3");
    EXPECT_TRUE(state.devices[1].userPassword);
    EXPECT_FALSE(state.devices[1].foundAtAddress);
}

TEST_F(DiscoveryFlows, BroadcastSearchWithoutAnswerLeavesAnEmptyListAndSaysNothing) {
    state.broadcastSearch.maxRequests = 1;
    EXPECT_EQ(SearchAllGateways(state, ui, ""), SearchResult::kNothing);
    EXPECT_TRUE(state.devices.empty());
    EXPECT_EQ(ui.messages, Ids{});
}

TEST_F(DiscoveryFlows, SearchesSayWhenThePortIsTaken) {
    net::Socket holder = net::Socket::Udp();
    ASSERT_TRUE(holder.Bind({net::kAnyAddress, proto::kDiscoveryLocalPort}));
    EXPECT_EQ(SearchAllGateways(state, ui, ""), SearchResult::kPortBusy);
    EXPECT_EQ(ui.searchRuns, 0);  // nothing was sent: no progress window

    ui.searchAddress.queue = {std::string("127.0.0.2")};
    EXPECT_EQ(SearchGatewayAtAddress(state, ui), SearchResult::kPortBusy);
    EXPECT_EQ(ui.messages, (Ids{text::kDiscoveryPortBusy, text::kDiscoveryPortBusy}));
    EXPECT_TRUE(state.devices.empty());
}

TEST_F(DiscoveryFlows, SearchAtAnAddress) {
    std::vector<GatewayConfig> gateways = Simulator::PlainGateways(1);
    gateways[0].backgroundPassword = "bg";
    Simulator simulator(gateways);
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    // Cancelled prompt: nothing is sent and the list stays as it was.
    ui.searchAddress.queue = {std::nullopt};
    EXPECT_EQ(SearchGatewayAtAddress(state, ui), SearchResult::kCancelled);
    EXPECT_EQ(state.devices.size(), 1u);
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 0);

    ui.searchAddress.queue = {std::string("127.0.0.2")};
    EXPECT_EQ(SearchGatewayAtAddress(state, ui), SearchResult::kFound);
    ASSERT_EQ(state.devices.size(), 1u);
    EXPECT_EQ(state.devices[0].address, "127.0.0.2");
    EXPECT_TRUE(state.devices[0].foundAtAddress);
    EXPECT_TRUE(state.devices[0].backgroundPassword);
    EXPECT_EQ(ui.messages, Ids{});

    // Nobody at the address: said with the address, and the list is empty.
    ui.searchAddress.queue = {std::string("127.0.0.9")};
    EXPECT_EQ(SearchGatewayAtAddress(state, ui), SearchResult::kNothing);
    EXPECT_TRUE(state.devices.empty());
    EXPECT_EQ(ui.messages, Ids{text::kNoAnswerAt});
    EXPECT_EQ(ui.messageArguments, std::vector<std::string>{"127.0.0.9"});
}

}  // namespace
}  // namespace kvr
