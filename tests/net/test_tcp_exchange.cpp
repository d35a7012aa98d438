// The shared TCP exchange on loopback: the bounded connect, the 16-byte
// answer and the accumulating receive of a block, against small scripted
// peers (socket time-outs shortened where a test waits them out).
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "protocol/frame.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// A connected pair on 127.0.0.1: |client| as the utility holds it and
// |server| as the gateway's side.
struct Pair {
    net::Socket client;
    net::Socket server;
};

Pair Connect() {
    net::Socket listener = net::Socket::Tcp();
    EXPECT_TRUE(listener.Bind({net::kLoopbackAddress, 0}));
    EXPECT_TRUE(listener.Listen());
    const auto local = listener.LocalEndpoint();
    Pair pair;
    pair.client = net::Socket::Tcp();
    EXPECT_TRUE(pair.client.Connect(*local, 1000ms));
    pair.server = listener.Accept(1000ms);
    EXPECT_TRUE(pair.server.valid());
    return pair;
}

// The default time-outs with another pause between the pieces of a block.
ExchangeSettings WithPiecePause(std::chrono::milliseconds pause) {
    ExchangeSettings timeouts;
    timeouts.blockPiecePause = pause;
    return timeouts;
}

Bytes Reply(std::uint32_t command, std::size_t dataBytes) {
    Bytes data(dataBytes);
    for (std::size_t i = 0; i < dataBytes; ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    return BuildFrame(command, data);
}

TEST(TcpExchange, OneWholeReplyTakesOneReceiveAndNoPause) {
    Pair pair = Connect();
    const Bytes reply = Reply(READ_CMD_USER, 52);
    ASSERT_TRUE(pair.server.SendAll(reply));
    const auto start = Clock::now();
    // A pause this long would show; none may happen once the block is complete.
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(5s));
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(receipt.receives, 1);
    EXPECT_TRUE(receipt.complete);
    EXPECT_FALSE(receipt.lastReceiveFailed);
    EXPECT_EQ(receipt.bytes, reply);
}

TEST(TcpExchange, LengthZeroIsCompleteAfterTheHeader) {
    Pair pair = Connect();
    ASSERT_TRUE(pair.server.SendAll(Reply(READ_CMD_BACKGROUND, 0)));
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(5s));
    EXPECT_TRUE(receipt.complete);
    EXPECT_EQ(receipt.bytes.size(), 8u);
    EXPECT_EQ(receipt.receives, 1);
}

TEST(TcpExchange, SegmentsAreJoinedInOrderWithAPauseBetweenReceives) {
    Pair pair = Connect();
    const Bytes reply = Reply(READ_CMD_BACKGROUND, 156);
    std::thread gateway([&] {
        // Header split inside the length field, then the data in two pieces.
        for (auto [from, to] : {std::pair{0, 6}, std::pair{6, 90}, std::pair{90, 164}}) {
            pair.server.SendAll(std::span(reply).subspan(from, to - from));
            std::this_thread::sleep_for(30ms);
        }
    });
    ASSERT_TRUE(pair.client.SetReceiveTimeout(1000ms));
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(100ms));
    gateway.join();
    EXPECT_TRUE(receipt.complete);
    EXPECT_FALSE(receipt.lastReceiveFailed);
    EXPECT_EQ(receipt.bytes, reply);
    EXPECT_GE(receipt.receives, 2);
}

TEST(TcpExchange, ShortReplyEndsAfterEightReceivesWithTheLastFailed) {
    Pair pair = Connect();
    const Bytes reply = Reply(READ_CMD_USER, 52);
    ASSERT_TRUE(pair.server.SendAll(std::span(reply).first(30)));  // announced 60, sent 30
    ASSERT_TRUE(pair.client.SetReceiveTimeout(50ms));
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(1ms));
    EXPECT_EQ(receipt.receives, 8);
    EXPECT_TRUE(receipt.lastReceiveFailed);
    EXPECT_FALSE(receipt.complete);
    EXPECT_EQ(receipt.bytes, Bytes(reply.begin(), reply.begin() + 30));
}

TEST(TcpExchange, LengthThatLiesNeverCompletes) {
    Pair pair = Connect();
    Bytes reply = Reply(READ_CMD_USER, 52);
    reply[6] = 0x03;  // announces 0x334 data bytes
    ASSERT_TRUE(pair.server.SendAll(reply));
    ASSERT_TRUE(pair.client.SetReceiveTimeout(50ms));
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(1ms));
    EXPECT_FALSE(receipt.complete);
    EXPECT_EQ(receipt.receives, 8);
    EXPECT_EQ(receipt.bytes, reply);
}

TEST(TcpExchange, PeerClosingMidReplyStopsAtOnce) {
    Pair pair = Connect();
    const Bytes reply = Reply(READ_CMD_USER, 52);
    ASSERT_TRUE(pair.server.SendAll(std::span(reply).first(20)));
    pair.server.Close();
    const auto start = Clock::now();
    const BlockReceipt receipt = ReceiveBlock(pair.client, WithPiecePause(1ms));
    EXPECT_LT(Clock::now() - start, 1s);  // no waiting for time-outs on a closed connection
    EXPECT_TRUE(receipt.lastReceiveFailed);
    EXPECT_FALSE(receipt.complete);
    EXPECT_EQ(receipt.receives, 2);  // the data, then the end of the stream
    EXPECT_EQ(receipt.bytes, Bytes(reply.begin(), reply.begin() + 20));
}

TEST(TcpExchange, AnswerIsOneReceiveIntoZeroedSixteenBytes) {
    Pair pair = Connect();
    ASSERT_TRUE(pair.server.SendAll(Bytes{0, 0, 0, 0x27, 0, 0}));
    const auto answer = ReceiveAnswer(pair.client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (std::array<std::uint8_t, 16>{0, 0, 0, 0x27}));

    pair.server.Close();
    EXPECT_FALSE(ReceiveAnswer(pair.client));  // the peer went away without answering
}

TEST(TcpExchange, AnswerTimesOutWhenThePeerIsSilent) {
    Pair pair = Connect();
    ASSERT_TRUE(pair.client.SetReceiveTimeout(100ms));
    EXPECT_FALSE(ReceiveAnswer(pair.client));
}

TEST(TcpExchange, RefusedConnectFailsAtOnceAsNotConnected) {
    net::Socket socket;
    const auto start = Clock::now();
    const Outcome outcome = OpenAndConnect("127.0.0.9", socket);
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(outcome.step, Step::kConnect);
    EXPECT_FALSE(socket.valid());
}

TEST(TcpExchange, UnparsableAddressIsNotConnected) {
    for (const char* address : {"", "not an address", "255.255.255.255"}) {
        net::Socket socket;
        const Outcome outcome = OpenAndConnect(address, socket);
        EXPECT_EQ(outcome.step, Step::kConnect) << address;
        EXPECT_FALSE(socket.valid());
    }
}

// A listener at 127.0.0.5 that never accepts and whose queue is full: it
// drops further connection attempts, so the next connect neither succeeds nor
// fails.
struct FullListener {
    net::Socket listener = net::Socket::Tcp();
    std::vector<net::Socket> queued;
    FullListener() {
        EXPECT_TRUE(listener.Bind({0x7F000005u, DEVICE_PORT}));
        EXPECT_TRUE(listener.Listen(0));
        for (int i = 0; i < 4; ++i) {
            net::Socket filler = net::Socket::Tcp();
            filler.Connect({0x7F000005u, DEVICE_PORT}, 300ms);
            queued.push_back(std::move(filler));
        }
    }
};

// Requests |cancel| after |delay| on a thread of its own, as the window's
// Cancel does while an exchange waits; joined when it goes out of scope.
struct CancelLater {
    std::jthread user;
    CancelLater(ExchangeCancel& cancel, std::chrono::milliseconds delay)
        : user([&cancel, delay] {
              std::this_thread::sleep_for(delay);
              cancel.Request();
          }) {}
};

TEST(TcpExchange, ConnectThatNeverCompletesGivesUpAtTheBound) {
    FullListener full;
    ExchangeSettings timeouts;
    timeouts.connect = 400ms;
    net::Socket socket;
    const auto start = Clock::now();
    const Outcome outcome = OpenAndConnect("127.0.0.5", socket, timeouts);
    const auto waited = Clock::now() - start;
    EXPECT_EQ(outcome.step, Step::kConnect);
    EXPECT_FALSE(socket.valid());
    EXPECT_GE(waited, timeouts.connect - 100ms);
    EXPECT_LT(waited, timeouts.connect + 2s);
}

// Cancel ends each wait of an exchange soon after it is requested: the
// connect, the 16-byte answer and the block, each of which would otherwise
// wait seconds here.
TEST(TcpExchange, CancelEndsEveryWaitSoonAfterwards) {
    constexpr auto kCancelAfter = 100ms;
    constexpr auto kSoon = kCancelAfter + 10 * kCancelCheckInterval;
    ExchangeCancel cancel;
    ExchangeSettings timeouts{3000ms, 3000ms, 1000ms};
    timeouts.cancel = &cancel;
    {
        FullListener full;
        net::Socket socket;
        const auto start = Clock::now();
        CancelLater user(cancel, kCancelAfter);
        const Outcome outcome =
            OpenAndConnect("127.0.0.5", socket, timeouts);
        EXPECT_LT(Clock::now() - start, kSoon);
        EXPECT_EQ(outcome.step, Step::kCancelled);
        EXPECT_FALSE(socket.valid());
    }
    cancel.Clear();
    {
        Pair pair = Connect();
        const auto start = Clock::now();
        CancelLater user(cancel, kCancelAfter);
        EXPECT_FALSE(ReceiveAnswer(pair.client, timeouts));
        EXPECT_LT(Clock::now() - start, kSoon);
    }
    cancel.Clear();
    {
        // Half a block, then nothing: the receive of the rest is cut short.
        Pair pair = Connect();
        const Bytes reply = Reply(READ_CMD_BACKGROUND, 148);
        ASSERT_TRUE(pair.server.SendAll(std::span(reply).first(40)));
        const auto start = Clock::now();
        CancelLater user(cancel, kCancelAfter);
        const BlockReceipt receipt = ReceiveBlock(pair.client, timeouts);
        EXPECT_LT(Clock::now() - start, kSoon);
        EXPECT_FALSE(receipt.complete);
        EXPECT_TRUE(receipt.lastReceiveFailed);
        EXPECT_EQ(receipt.bytes, Bytes(reply.begin(), reply.begin() + 40));
    }
}

TEST(TcpExchange, DefaultTimeOutsAreTheGatewaysOwn) {
    const ExchangeSettings timeouts;
    EXPECT_EQ(timeouts.connect, 3000ms);
    EXPECT_EQ(timeouts.io, 2000ms);
    EXPECT_EQ(timeouts.blockPiecePause, 200ms);
}

TEST(TcpExchange, ConnectedSocketHasTheIoTimeOuts) {
    net::Socket listener = net::Socket::Tcp();
    ASSERT_TRUE(listener.Bind({0x7F000006u, DEVICE_PORT}));
    ASSERT_TRUE(listener.Listen());
    ExchangeSettings timeouts;
    timeouts.io = 400ms;
    net::Socket socket;
    ASSERT_TRUE(OpenAndConnect("127.0.0.6", socket, timeouts).ok());
    net::Socket server = listener.Accept(1000ms);
    ASSERT_TRUE(server.valid());
    const auto start = Clock::now();
    EXPECT_FALSE(ReceiveAnswer(socket));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, timeouts.io - 100ms);
    EXPECT_LT(waited, timeouts.io + 1s);

    ASSERT_TRUE(SendRequest(socket, Reply(RESET_CMD, 8)));
    std::array<std::uint8_t, 32> received{};
    EXPECT_EQ(server.Receive(received), 16);
}

}  // namespace
}  // namespace kvr::proto
