// The private network namespace the socket tests run in: a limited broadcast
// sent inside reaches a socket bound to 0.0.0.0 inside.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <thread>

#include "protocol/socket.h"

namespace kvr::net {
namespace {

using namespace std::chrono_literals;

TEST(PrivateNetwork, RunsInsideThePrivateNamespace) {
    // The marker is expected to be set to "1" by the wrapper script. Without it, the tests would
    // touch the host's real network.
    const char* marker = std::getenv("KVR_PRIVATE_NETNS");
    ASSERT_NE(marker, nullptr) << "socket tests must run through scripts/netns-run";
    EXPECT_STREQ(marker, "1");
}

TEST(PrivateNetwork, LimitedBroadcastIsDeliveredToLocalSocket) {
    Socket receiver = Socket::Udp();
    ASSERT_TRUE(receiver.SetReuseAddress(true));
    // Bound to any address so a limited broadcast is delivered to it. Reuse lets the socket share
    // port 18801.
    ASSERT_TRUE(receiver.Bind({kAnyAddress, 18801}));
    ASSERT_TRUE(receiver.SetReceiveTimeout(2000ms));

    Socket sender = Socket::Udp();
    ASSERT_TRUE(sender.SetBroadcast(true));
    // A fixed source port lets the receiver check where the datagram came from.
    ASSERT_TRUE(sender.Bind({kAnyAddress, 10002}));
    const std::array<std::uint8_t, 8> request{0, 0, 0, 3, 0, 0, 0, 0};
    // SendTo returns the number of bytes sent, here all eight.
    ASSERT_EQ(sender.SendTo(request, {kBroadcastAddress, 18801}), 8);

    std::array<std::uint8_t, 68> buffer{};
    Endpoint from;
    ASSERT_EQ(receiver.ReceiveFrom(buffer, &from), 8);
    EXPECT_EQ(from.port, 10002);
    EXPECT_EQ(buffer[3], 3);
}

// A 69-byte datagram into a 68-byte buffer makes ReceiveFrom return -1 instead of passing on a
// truncated datagram.
TEST(PrivateNetwork, OverlongDatagramIsRefusedByTheReceive) {
    Socket receiver = Socket::Udp();
    // Port 0 lets the system choose a port. LocalEndpoint then reads the port back for the sender.
    ASSERT_TRUE(receiver.Bind({kLoopbackAddress, 0}));
    ASSERT_TRUE(receiver.SetReceiveTimeout(1000ms));
    const Endpoint to = *receiver.LocalEndpoint();
    Socket sender = Socket::Udp();
    const std::array<std::uint8_t, 69> big{};
    ASSERT_EQ(sender.SendTo(big, to), 69);
    std::array<std::uint8_t, 68> buffer{};
    EXPECT_EQ(receiver.ReceiveFrom(buffer), -1);
}

TEST(PrivateNetwork, ConnectToClosedPortFailsAtOnce) {
    Socket client = Socket::Tcp();
    const auto start = std::chrono::steady_clock::now();
    // Nothing listens at the loopback address plus one on this port, so the connect fails at once,
    // long before its 3000 ms time-out.
    EXPECT_FALSE(client.Connect({kLoopbackAddress + 1, 18801}, 3000ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
}

TEST(AddressText, FormatsDottedDecimal) {
    EXPECT_EQ(FormatAddress(0x7F000002u), "127.0.0.2");
}

}  // namespace
}  // namespace kvr::net
