// The simulated gateway's TCP configuration service, its faults and its
// IP-address reports, spoken to with plain sockets.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "protocol/frame.h"
#include "protocol/socket.h"
#include "sim/default_blocks.h"
#include "sim/simulator.h"

namespace kvr::sim {
namespace {

using namespace std::chrono_literals;
using proto::BuildFrame;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kGatewayAddress = 0x7F000002u;

// Pads with zeros up to |width| but never cuts a longer text, so Text("user1", 20) is five letters
// followed by fifteen zero bytes.
Bytes Text(std::string_view text, std::size_t width = 0) {
    Bytes bytes(text.begin(), text.end());
    if (bytes.size() < width) bytes.resize(width, 0);
    return bytes;
}

// Takes |a| by value so the joined bytes can be built in it and returned.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Connects to |address| on the device port at construction and only records the result in
// |connected|, so a test can assert on a refused connection instead of failing inside the
// constructor.
struct Client {
    net::Socket socket = net::Socket::Tcp();
    explicit Client(std::uint32_t address = kGatewayAddress) {
        socket.SetReceiveTimeout(2000ms);
        connected = socket.Connect({address, proto::DEVICE_PORT}, 1000ms);
    }
    // Sends |frame| and collects the reply until it is complete, the peer
    // closes, or |bound| passes.
    Bytes Exchange(const Bytes& frame, std::chrono::milliseconds bound = 1500ms) {
        // A short send is reported as a failed expectation but does not stop the exchange.
        EXPECT_EQ(socket.Send(frame), static_cast<long>(frame.size()));
        return Collect(bound);
    }
    Bytes Collect(std::chrono::milliseconds bound) {
        Bytes reply;
        const auto deadline = Clock::now() + bound;
        std::array<std::uint8_t, 512> chunk;
        while (Clock::now() < deadline) {
            const auto header = proto::DecodeHeader(reply);
            // Until eight bytes form a header, 16 bytes are awaited; after that, the whole
            // announced frame is awaited but never fewer than 16 bytes. A header announcing 52
            // data bytes waits for 60 bytes; one announcing 0 waits for 16.
            const std::size_t want = header ? std::max<std::size_t>(16, 8 + header->DataLength()) : 16;
            if (reply.size() >= want) break;
            // The short wait keeps the loop returning to the deadline check while the peer is
            // silent.
            if (!socket.WaitReadable(50ms)) continue;
            const long n = socket.Receive(chunk);
            // Zero or a negative count ends collection and marks the connection closed; the fault
            // tests read |closed| to tell a dropped connection from a silent one.
            if (n <= 0) {
                closed = true;
                break;
            }
            // Only the |n| bytes actually received are appended, not the whole chunk.
            reply.insert(reply.end(), chunk.begin(), chunk.begin() + n);
        }
        return reply;
    }
    bool connected = false;
    bool closed = false;
};

// An empty or short reply gives fewer than eight bytes, so it never equals an expected header.
Bytes Header(const Bytes& reply) { return Bytes(reply.begin(), reply.begin() + std::min<std::size_t>(8, reply.size())); }
// An eight-byte header alone: a request with no data, or the expected start of a reply.
Bytes H(std::uint32_t command, std::uint32_t length) {
    const auto h = proto::EncodeHeader({command, length});
    return Bytes(h.begin(), h.end());
}

// Sets both passwords so that each mode has to be authenticated before it is read.
GatewayConfig Protected() {
    GatewayConfig config;
    config.userPassword = "user1";
    config.backgroundPassword = "admin2";
    return config;
}

TEST(SimulatedGateway, PasswordsAuthenticateTheirModeOnTheConnection) {
    Simulator simulator({Protected()});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    Client client;
    ASSERT_TRUE(client.connected);

    struct Case {
        Bytes request;
        Bytes expectedHeader;
    };
    // The cases run in order on one connection, and each relies on the authentication left by the
    // ones before it.
    const Case cases[] = {
        // Not yet authenticated: the read is answered with the password command.
        {H(proto::READ_CMD_USER, 0), H(proto::PWD_CMD_USER, 0)},
        {BuildFrame(proto::PWD_CMD_USER, Text("wrong", 20)), H(proto::PWD_CMD_USER, 0)},
        {BuildFrame(proto::PWD_CMD_USER, Text("user1", 20)), H(proto::PWD_CMD_USER, 8)},
        {H(proto::READ_CMD_USER, 0), H(proto::READ_CMD_USER, 52)},
        {H(proto::READ_CMD_BACKGROUND, 0), H(proto::PWD_CMD_BACKGROUND, 0)},
        // The background password needs the word "Korvatek" in front.
        {BuildFrame(proto::PWD_CMD_BACKGROUND, Concat(Text("Korvatex"), Text("admin2", 20))),
         H(proto::PWD_CMD_BACKGROUND, 0)},
        {BuildFrame(proto::PWD_CMD_BACKGROUND, Concat(Text("Korvatek"), Text("admin2", 20))),
         H(proto::PWD_CMD_BACKGROUND, 8)},
        {H(proto::READ_CMD_BACKGROUND, 0), H(proto::READ_CMD_BACKGROUND, 156)},
    };
    for (const Case& c : cases) {
        const Bytes reply = client.Exchange(c.request);
        // The request's fourth byte labels a failing case.
        EXPECT_EQ(Header(reply), c.expectedHeader) << "request " << int(c.request[3]);
    }
    // Counts both the refused and the accepted password frames on the user mode.
    EXPECT_EQ(simulator.gateway(0).RequestCount(proto::PWD_CMD_USER), 2);
    EXPECT_EQ(simulator.gateway(0).LastFrame(proto::PWD_CMD_USER),
              BuildFrame(proto::PWD_CMD_USER, Text("user1", 20)));
    // A new connection starts unauthenticated.
    Client second;
    EXPECT_EQ(Header(second.Exchange(H(proto::READ_CMD_USER, 0))), H(proto::PWD_CMD_USER, 0));
}

TEST(SimulatedGateway, DefaultBlocksCarryItsSettings) {
    GatewayConfig config = Protected();
    config.name = "GW-A";
    config.reportTarget = 0x7F000001u;
    config.reportPort = 16800;
    config.reportPeriod = 300s;
    const Bytes user = DefaultUserBlock(config);
    ASSERT_EQ(user.size(), 52u);
    EXPECT_EQ(Bytes(user.begin() + 4, user.begin() + 8), (Bytes{192, 168, 0, 2}));
    EXPECT_EQ(Bytes(user.begin() + 8, user.begin() + 12), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(Bytes(user.begin() + 24, user.begin() + 29), Text("user1"));
    EXPECT_EQ(Bytes(user.begin() + 44, user.end()), (Bytes{127, 0, 0, 1, 0x41, 0xA0, 0x01, 0x2C}));
    const Bytes background = DefaultBackgroundBlock(config);
    ASSERT_EQ(background.size(), 156u);
    EXPECT_EQ(Bytes(background.begin() + 24, background.begin() + 28), Text("GW-A"));
    EXPECT_EQ(Bytes(background.begin() + 64, background.begin() + 70), Text("admin2"));
    EXPECT_EQ(background[87], 1);
    EXPECT_EQ(Bytes(background.begin() + 148, background.end()),
              (Bytes{127, 0, 0, 1, 0x41, 0xA0, 0x01, 0x2C}));
}

// Writes the user block on one connection and reads it back on another, so the stored block
// outlives the connection.
TEST(SimulatedGateway, WriteStoresTheBlockThatALaterReadReturns) {
    GatewayConfig config;
    Simulator simulator({config});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    Bytes block(52, 0);
    block[4] = 10;
    block[7] = 9;
    {
        Client client;
        EXPECT_EQ(Header(client.Exchange(BuildFrame(proto::WRITE_CMD_USER, block))),
                  H(proto::WRITE_CMD_USER, 8));
    }
    Client client;
    // The whole reply is compared: an eight-byte header followed by the 52 bytes that were
    // written.
    EXPECT_EQ(client.Exchange(H(proto::READ_CMD_USER, 0)), BuildFrame(proto::READ_CMD_USER, block));
    EXPECT_EQ(simulator.gateway(0).UserBlock(), block);

    const Bytes reset = BuildFrame(proto::RESET_CMD, Text("Korvatek"));
    EXPECT_EQ(Header(client.Exchange(reset)), H(proto::RESET_CMD, 8));
    EXPECT_EQ(simulator.gateway(0).ResetCount(), 1);
    // Frames are recorded across connections: the write, the read and the reset.
    EXPECT_EQ(simulator.gateway(0).Frames().size(), 3u);
}

TEST(SimulatedGateway, RemoteForbiddenRefusesWriteAndReset) {
    GatewayConfig config;
    config.remotePermission = 0;
    Simulator simulator({config});
    Client client;
    // With remote changes forbidden, the reply starts with an all-zero header.
    EXPECT_EQ(Header(client.Exchange(BuildFrame(proto::WRITE_CMD_BACKGROUND, Bytes(156, 1)))), H(0, 0));
    EXPECT_EQ(Header(client.Exchange(BuildFrame(proto::RESET_CMD, Text("Korvatek")))), H(0, 0));
    // The refused write left the background block at its default.
    EXPECT_EQ(simulator.gateway(0).BackgroundBlock(), DefaultBackgroundBlock(config));
    EXPECT_EQ(simulator.gateway(0).ResetCount(), 0);
}

TEST(SimulatedGateway, FaultModes) {
    auto faulty = [](TcpFault fault, std::uint32_t host) {
        GatewayConfig config;
        // Each gateway gets its own host 127.0.0.|host|; gateway(i) follows the order of the list
        // below, so gateway(1) is the silent one at .3.
        config.address = 0x7F000000u | host;
        config.fault = fault;
        config.faultCommand = proto::READ_CMD_USER;
        return config;
    };
    Simulator simulator({faulty(TcpFault::kRefuse, 2), faulty(TcpFault::kSilent, 3),
                         faulty(TcpFault::kWrongCommand, 4), faulty(TcpFault::kShortBlock, 5),
                         faulty(TcpFault::kSlowPieces, 6), faulty(TcpFault::kCloseMidReply, 7)});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    const Bytes read = H(proto::READ_CMD_USER, 0);

    EXPECT_FALSE(Client(0x7F000002u).connected);

    Client silent(0x7F000003u);
    // The silent gateway answers nothing within 600 ms, yet the request is still counted.
    EXPECT_TRUE(silent.Exchange(read, 600ms).empty());
    EXPECT_EQ(simulator.gateway(1).RequestCount(proto::READ_CMD_USER), 1);
    // The fault is limited to its command: a reset is answered.
    EXPECT_EQ(Header(silent.Exchange(BuildFrame(proto::RESET_CMD, Text("Korvatek")))),
              H(proto::RESET_CMD, 8));

    Client wrong(0x7F000004u);
    // The reply carries the next command number but the length of a full user block.
    EXPECT_EQ(Header(wrong.Exchange(read)), H(proto::READ_CMD_USER + 1, 52));

    Client shortBlock(0x7F000005u);
    const Bytes partial = shortBlock.Exchange(read, 600ms);
    // Only half of the announced 52 data bytes arrive, and the connection stays open, so Collect
    // runs to its 600 ms bound.
    EXPECT_EQ(partial.size(), 8u + 26u);
    EXPECT_EQ(Header(partial), H(proto::READ_CMD_USER, 52));
    EXPECT_FALSE(shortBlock.closed);

    Client slow(0x7F000006u);
    const auto start = Clock::now();
    // All 60 bytes arrive, but in pieces spread over at least 150 ms.
    EXPECT_EQ(slow.Exchange(read).size(), 60u);
    EXPECT_GE(Clock::now() - start, 150ms);

    Client closing(0x7F000007u);
    // The same 34 bytes as the short block, after which the peer closes.
    EXPECT_EQ(closing.Exchange(read).size(), 34u);
    EXPECT_TRUE(closing.closed);
}

TEST(SimulatedGateway, SendsAddressReportsToItsTarget) {
    net::Socket listener = net::Socket::Udp();
    // Port 0 lets the system choose a free port; LocalEndpoint then hands that port to the report
    // target.
    ASSERT_TRUE(listener.Bind({net::kLoopbackAddress, 0}));
    ASSERT_TRUE(listener.SetReceiveTimeout(2000ms));
    GatewayConfig config;
    config.name = "REPORTER";
    config.mac = {1, 2, 3, 4, 5, 6};
    config.reportTarget = net::kLoopbackAddress;
    config.reportPort = listener.LocalEndpoint()->port;
    // A 100 ms period lets two reports arrive well within the two-second receive timeout.
    config.reportPeriod = 100ms;
    Simulator simulator({config});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    for (int i = 0; i < 2; ++i) {
        std::array<std::uint8_t, 100> buffer{};
        net::Endpoint from;
        // Each report is 76 bytes: the MAC at 36, the gateway's address at 44 and the name,
        // zero-padded to 20 bytes, at 56.
        ASSERT_EQ(listener.ReceiveFrom(buffer, &from), 76);
        EXPECT_EQ(from.address, kGatewayAddress);
        EXPECT_EQ(Bytes(buffer.begin() + 36, buffer.begin() + 42), (Bytes{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Bytes(buffer.begin() + 44, buffer.begin() + 48), (Bytes{127, 0, 0, 2}));
        EXPECT_EQ(Bytes(buffer.begin() + 56, buffer.begin() + 76), Text("REPORTER", 20));
    }
}

TEST(SimulatorProgram, CountStartsPlainGatewaysAndSaysReady) {
    // The shell prints its process id and then becomes the simulator.
    const std::string command =
        "sh -c 'echo $$; exec \"$0\" --count 3' " + std::string(KVR_BIN_DIR) + "/kvr-gateway-sim";
    // The shell prints its own id and then execs the program passed as $0, so that id is the
    // simulator's and SIGTERM reaches the simulator itself.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256];
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    const pid_t pid = static_cast<pid_t>(std::atoi(line));
    ASSERT_GT(pid, 0);
    std::string output;
    while (fgets(line, sizeof line, pipe) != nullptr) {
        output += line;
        // Stops at "ready" so the read does not block until the program exits.
        if (std::string(line) == "ready\n") break;
    }
    ASSERT_NE(output.find("ready\n"), std::string::npos) << output;
    EXPECT_TRUE(Client(0x7F000004u).connected);  // the third gateway listens
    EXPECT_FALSE(Client(0x7F000005u).connected);
    // After SIGTERM the pipe is drained to its end, and the exit status must show a normal exit
    // with code 0.
    kill(pid, SIGTERM);
    while (fgets(line, sizeof line, pipe) != nullptr) output += line;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
}  // namespace kvr::sim
