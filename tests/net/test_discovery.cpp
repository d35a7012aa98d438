// Both searches against simulated gateways, with the real broadcast inside
// the private network namespace.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "model/gateway_record_text.h"
#include "protocol/discovery.h"
#include "res/gbk.h"
#include "sim/simulator.h"

namespace kvr::proto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sim::GatewayConfig;
using sim::Simulator;

// The record text helpers return GBK, so expectations convert it to UTF-8 and compare with UTF-8
// literals.
std::string Utf8(const std::string& gbk) { return GbkToUtf8(gbk); }

// SearchRun holds what one BroadcastSearch run leaves behind, plus every progress value its
// callback was given and the wall time spent in Run.
struct SearchRun {
    DeviceList devices;
    int requests = 0;
    int progress = 0;
    std::vector<int> progressSeen;
    Clock::duration wall{};
};

// Without a stop flag, the search gets the local never flag, which stays false, so only the search
// itself ends the run. A failed Open is recorded as a test failure, but Run is still called.
SearchRun Broadcast(const std::atomic<bool>* stop = nullptr,
                    const BroadcastSearchSettings& settings = {}) {
    std::atomic<bool> never{false};
    BroadcastSearch search(settings);
    SearchRun run;
    EXPECT_TRUE(search.Open());
    const auto start = Clock::now();
    search.Run([&](int p) { run.progressSeen.push_back(p); }, stop ? *stop : never);
    run.wall = Clock::now() - start;
    // The devices are moved out of the search, which is destroyed when Broadcast returns.
    run.devices = std::move(search.devices());
    run.requests = search.requestsSent();
    run.progress = search.progress();
    return run;
}

GatewayConfig Gateway(int host, int delayMs = 0) {
    GatewayConfig config = Simulator::PlainGateways(host - 1).back();
    // Different delays fix the order in which replies arrive: a gateway with delay 0 is listed
    // before one with delay 10.
    config.discoveryDelay = std::chrono::milliseconds(delayMs);
    return config;
}

TEST(BroadcastSearch, TwoGatewaysGiveTwoRowsNumberedInArrivalOrder) {
    GatewayConfig second = Gateway(3, 10);
    second.userPassword = "pw";
    second.firmwareMajor = 3;
    second.firmwareMinor = 0;
    Simulator simulator({Gateway(2, 0), second});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    const SearchRun run = Broadcast();
    ASSERT_EQ(run.devices.size(), 2u);
    EXPECT_EQ(run.requests, 1);
    // One request was enough, so progress was reported once, at 20. Each request adds 20, so three
    // requests give 60 and five give 100.
    EXPECT_EQ(run.progressSeen, std::vector<int>{20});
    const GatewayRecord& a = run.devices[0];
    const GatewayRecord& b = run.devices[1];
    // The broadcast list pads row numbers to two characters. SearchAtAddress gives "1" without
    // padding, as the later tests check.
    EXPECT_EQ(NumberText(a), " 1");
    EXPECT_EQ(NumberText(b), " 2");
    EXPECT_EQ(NameText(a), "KVR-GW-001");
    EXPECT_EQ(ModelText(a), "KVR-640Slim");
    EXPECT_EQ(a.address, "127.0.0.2");
    EXPECT_EQ(b.address, "127.0.0.3");
    EXPECT_EQ(MacText(a), "00-1c-50-00-00-02");
    EXPECT_EQ(FirmwareText(a), "1.2");
    EXPECT_EQ(FirmwareText(b), "3.0");
    EXPECT_EQ(Utf8(UserPasswordText(a)), "无");
    EXPECT_EQ(Utf8(UserPasswordText(b)), "有");
    EXPECT_EQ(Utf8(BackgroundPasswordText(b)), "无");
    EXPECT_EQ(Utf8(RemoteText(a)), "允许远程配置");
}

TEST(BroadcastSearch, GatewayAnsweringOnlyTheThirdRequest) {
    GatewayConfig late = Gateway(2);
    // The gateway stays silent for the first two requests, so only the third request finds it.
    // Progress reaches 20, 40, then 60.
    late.ignoreFirstRequests = 2;
    Simulator simulator({late});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    const SearchRun run = Broadcast();
    ASSERT_EQ(run.devices.size(), 1u);
    EXPECT_EQ(NumberText(run.devices[0]), " 1");
    EXPECT_EQ(run.requests, 3);
    EXPECT_EQ(run.progress, 60);
    EXPECT_EQ(run.progressSeen, (std::vector<int>{20, 40, 60}));
}

TEST(BroadcastSearch, OtherModelTwentyByteNameAndRemoteTwo) {
    GatewayConfig other = Gateway(2, 0);
    other.modelCode = 26511;
    GatewayConfig long_name = Gateway(3, 10);
    long_name.name = "ABCDEFGHIJKLMNOPQRST";
    long_name.remotePermission = 2;
    long_name.backgroundPassword = "admin";
    Simulator simulator({other, long_name});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    const SearchRun run = Broadcast();
    ASSERT_EQ(run.devices.size(), 2u);
    // In the broadcast list, the model is shown as the other-device text, while the name text is
    // the unsupported-device one. The search at the address below gives the unsupported-device
    // text for both.
    EXPECT_EQ(Utf8(ModelText(run.devices[0])), "其它设备");
    EXPECT_EQ(Utf8(NameText(run.devices[0])), "不支持设备");
    EXPECT_EQ(run.devices[0].address, "127.0.0.2");
    // All twenty bytes of the name are shown; none are cut off.
    EXPECT_EQ(NameText(run.devices[1]), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Utf8(RemoteText(run.devices[1])), "禁止远程配置");
    EXPECT_EQ(Utf8(BackgroundPasswordText(run.devices[1])), "有");

    DeviceList found;
    ASSERT_EQ(SearchAtAddress("127.0.0.2", found), AtAddressResult::kFound);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(NumberText(found[0]), "1");
    EXPECT_EQ(Utf8(ModelText(found[0])), "不支持设备");
    EXPECT_EQ(Utf8(NameText(found[0])), "不支持设备");
}

TEST(BroadcastSearch, ShortRepliesNeverShowAnotherGatewaysBytes) {
    GatewayConfig full = Gateway(2, 0);
    GatewayConfig shortReply = Gateway(3, 8);
    // The delays 0, 8 and 16 make the full reply arrive first. The short replies are therefore
    // read after bytes of another gateway's reply.
    shortReply.discoveryReplyLength = 30;  // ends inside the MAC address
    GatewayConfig tooShort = Gateway(4, 16);
    tooShort.discoveryReplyLength = 15;  // not a reply at all
    Simulator simulator({full, shortReply, tooShort});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    const SearchRun run = Broadcast();
    ASSERT_EQ(run.devices.size(), 2u);
    const GatewayRecord& s = run.devices[1];
    EXPECT_EQ(NumberText(s), " 2");
    EXPECT_EQ(FirmwareText(s), "1.2");
    EXPECT_EQ(MacText(s), "00-1c-00-00-00-00");
    EXPECT_EQ(s.address, "0.0.0.0");
    EXPECT_EQ(NameText(s), "");
    EXPECT_EQ(Utf8(RemoteText(s)), "禁止远程配置");
}

TEST(BroadcastSearch, NobodyAnsweringEndsAfterFiveRequestsEmpty) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    // Short ticks and quiet times: the search waits out every one of them.
    BroadcastSearchSettings settings;
    settings.tickPeriod = 60ms;
    settings.receiveTimeout = 80ms;
    // Without a reply, each of the five ticks waits out its whole receive timeout.
    const SearchRun run = Broadcast(nullptr, settings);
    EXPECT_TRUE(run.devices.empty());
    EXPECT_EQ(run.requests, 5);
    EXPECT_EQ(run.progress, 100);
    // The last request may still be on its way to the gateway's thread.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    // This polls for up to one second, because the simulator may count the fifth request only
    // after Run has returned.
    while (simulator.gateway(0).DiscoveryRequestCount() < 5 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 5);
    // Five 80 ms quiet times make 400 ms. 20 ms of slack sits below that, and one second above it.
    EXPECT_GE(run.wall, 5 * settings.receiveTimeout - 20ms);  // five quiet times
    EXPECT_LT(run.wall, 5 * settings.receiveTimeout + 1s);
}

TEST(BroadcastSearch, DefaultSettingsAreTheSearchsOwn) {
    const BroadcastSearchSettings broadcast;
    EXPECT_EQ(broadcast.destination, (net::Endpoint{net::kBroadcastAddress, DEVICE_PORT}));
    EXPECT_EQ(broadcast.localPort, 10002);
    EXPECT_EQ(broadcast.tickPeriod, 300ms);
    EXPECT_EQ(broadcast.receiveTimeout, 350ms);
    EXPECT_EQ(broadcast.maxRequests, 5);
    const AtAddressSettings atAddress;
    EXPECT_EQ(atAddress.port, DEVICE_PORT);
    EXPECT_EQ(atAddress.localPort, 10002);
    EXPECT_EQ(atAddress.receiveTimeout, 2000ms);
}

TEST(BroadcastSearch, StopEndsEarlyKeepingWhatWasFound) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    // This test does not call WaitReady, because no reply is expected; it measures only how
    // quickly the stop flag ends the search.
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(500ms);
        stop = true;
    });
    const SearchRun run = Broadcast(&stop);
    stopper.join();
    // The stop comes at 500 ms. With the default 300 ms tick, at most two requests can have gone
    // out by then, and the run must end well before a third tick.
    EXPECT_LT(run.wall, 800ms);
    EXPECT_LE(run.requests, 2);
}

TEST(SearchAtAddress, FindsOneGatewayOrWaitsOnceWhenNobodyAnswers) {
    GatewayConfig config = Gateway(5);
    config.userPassword = "x";
    Simulator simulator({config});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    DeviceList devices;
    // The list starts with one empty record. kFound leaves exactly one record, the found one, so
    // the list was replaced rather than appended to.
    devices.push_back(GatewayRecord{});
    ASSERT_EQ(SearchAtAddress("127.0.0.5", devices), AtAddressResult::kFound);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(NumberText(devices[0]), "1");
    EXPECT_EQ(devices[0].address, "127.0.0.5");
    EXPECT_EQ(Utf8(UserPasswordText(devices[0])), "有");

    // A gateway that does not answer, on a discovery port of its own.
    GatewayConfig mute = Gateway(6);
    mute.answerDiscovery = false;
    // The second simulator listens on its own discovery port, 18802, so it does not clash with the
    // first one, which is still alive.
    Simulator quiet({mute}, {.discoveryPort = 18802});
    const auto start = Clock::now();
    DeviceList kept;
    kept.push_back(GatewayRecord{});
    AtAddressSettings settings;
    settings.port = 18802;
    settings.receiveTimeout = 300ms;
    EXPECT_EQ(SearchAtAddress("127.0.0.6", kept, settings), AtAddressResult::kNoReply);
    const auto waited = Clock::now() - start;
    // Only one receive timeout of 300 ms is waited, and a failed search leaves kept as it was.
    EXPECT_GE(waited, settings.receiveTimeout - 100ms);
    EXPECT_LT(waited, settings.receiveTimeout + 1s);
    EXPECT_EQ(kept.size(), 1u);  // left as it was
    // An empty address returns kNoAddress.
    EXPECT_EQ(SearchAtAddress("", kept), AtAddressResult::kNoAddress);
}

TEST(SearchAtAddress, OnlyTheGatewayAtThatAddressAnswers) {
    // Several gateways share one discovery socket; a search at one address
    // must list that gateway, not whichever of them answered first.
    Simulator simulator({Gateway(2, 0), Gateway(3, 5), Gateway(4, 0)});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    for (const char* address : {"127.0.0.3", "127.0.0.4", "127.0.0.2"}) {
        DeviceList found;
        ASSERT_EQ(SearchAtAddress(address, found), AtAddressResult::kFound) << address;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].address, address);
    }
    // The gateway at .2 got only the request from its own search, so the searches at .3 and .4
    // went to those addresses alone.
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 1);
}

TEST(LoopbackOnlyDemo, SearchesAtTheLoopbackBroadcastAndAtEachAddress) {
    // Where no private namespace can be made, the demo keeps to 127/8.
    Simulator simulator({Gateway(2, 0), Gateway(3, 5)}, {.loopbackOnly = true});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    BroadcastSearchSettings settings;
    settings.destination = {0x7FFFFFFFu, DEVICE_PORT};
    {
        // The block ends the search, freeing local port 10002. SearchAtAddress below binds that
        // same port by default.
        BroadcastSearch search(settings);  // holds port 10002 while it lives
        ASSERT_TRUE(search.Open());
        std::atomic<bool> stop{false};
        search.Run(nullptr, stop);
        ASSERT_EQ(search.devices().size(), 2u);
        EXPECT_EQ(search.devices()[1].address, "127.0.0.3");
    }

    DeviceList found;
    ASSERT_EQ(SearchAtAddress("127.0.0.3", found), AtAddressResult::kFound);
    EXPECT_EQ(NameText(found[0]), "KVR-GW-002");
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 1);  // not asked at .3
}

TEST(HostilePeers, ABroadcastSearchEndsWithinItsBoundWhileRepliesNeverPause) {
    // A reply every 100 ms keeps every tick's quiet time from ever passing.
    GatewayConfig flood = Gateway(2);
    // A reply every 100 ms is shorter than the 350 ms receive timeout, so only overallBound can
    // end the search.
    flood.discoveryRepeat = 100ms;
    Simulator simulator({flood});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    EXPECT_EQ(BroadcastSearchSettings{}.overallBound, 5000ms);  // the bound the README states

    BroadcastSearchSettings settings;
    settings.overallBound = 1500ms;
    // About 1500 / 100 = 15 replies arrive within the bound. Each one is kept as a row, which is
    // why 10 to 20 rows are allowed.
    const SearchRun run = Broadcast(nullptr, settings);
    EXPECT_GE(run.wall, 1400ms);
    EXPECT_LT(run.wall, 1500ms + 500ms);
    EXPECT_GE(run.devices.size(), 10u);  // what arrived is kept
    EXPECT_LE(run.devices.size(), 20u);
    // The first tick's quiet time never passes, so no second request is sent.
    EXPECT_EQ(run.requests, 1);
}

TEST(HostilePeers, ASearchAtOneAddressTakesOnlyRepliesFromThatAddress) {
    // The forged reply names 127.0.0.2 in its record but comes from .9.
    GatewayConfig forged = Gateway(2);
    forged.discoveryReplyFrom = 0x7F000009u;
    Simulator simulator({forged, Gateway(3)});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    AtAddressSettings settings;
    settings.receiveTimeout = 400ms;
    const std::pair<const char*, AtAddressResult> cases[] = {
        {"127.0.0.2", AtAddressResult::kNoReply},
        {"127.0.0.3", AtAddressResult::kFound},  // a gateway replying from its own address
    };
    for (const auto& [address, result] : cases) {
        DeviceList found;
        EXPECT_EQ(SearchAtAddress(address, found, settings), result) << address;
    }
    // The forged gateway received the request and answered it. The search refused the reply
    // because of its source.
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 1);  // it was asked, and answered
}

TEST(AtAddressSearcher, ConcurrentSearchesShareThePortAndWaitSideBySide) {
    // Eight gateways answer, eight are silent; sixteen searches at once take
    // one time-out, not eight, and each gets the record of its own address.
    std::vector<GatewayConfig> gateways;
    // The sixteen hosts are 2 to 17. Even hosts answer and odd ones stay silent. Delays of host %
    // 3, that is 0 to 2 ms, vary the reply order.
    for (int host = 2; host < 18; ++host) {
        gateways.push_back(Gateway(host, host % 3));
        gateways.back().answerDiscovery = host % 2 == 0;
    }
    Simulator simulator(gateways);
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    // All threads share one AtAddressSearcher, and so one local port.
    AtAddressSearcher searcher({.receiveTimeout = 800ms});
    std::vector<AtAddressResult> results(gateways.size());
    std::vector<std::string> addresses(gateways.size());
    const auto start = Clock::now();
    {
        // The jthreads join when this block ends, so wall covers all sixteen searches. The limit
        // of 800 + 700 ms is far below the 6400 ms that eight timeouts one after another would
        // take.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < gateways.size(); ++i) {
            threads.emplace_back([&, i] {
                DeviceList found;
                // Thread i searches at 127.0.0.(i + 2), the address of gateways[i].
                results[i] = searcher.Search("127.0.0." + std::to_string(i + 2), found);
                if (!found.empty()) addresses[i] = found[0].address;
            });
        }
    }
    const auto wall = Clock::now() - start;
    EXPECT_LT(wall, 800ms + 700ms);
    for (std::size_t i = 0; i < gateways.size(); ++i) {
        const std::string address = "127.0.0." + std::to_string(i + 2);
        if (gateways[i].answerDiscovery) {
            EXPECT_EQ(results[i], AtAddressResult::kFound) << address;
            EXPECT_EQ(addresses[i], address);
        } else {
            EXPECT_EQ(results[i], AtAddressResult::kNoReply) << address;
        }
    }
    // The port is free again once the last search ended.
    DeviceList found;
    // This succeeds only if no search still holds the shared local port.
    EXPECT_EQ(SearchAtAddress("127.0.0.2", found), AtAddressResult::kFound);
}

}  // namespace
}  // namespace kvr::proto
