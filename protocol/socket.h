#pragma once
// The portable socket layer: one RAII class that owns a socket. This file,
// socket.cpp and socket_platform.* are the only places that know the
// platform's socket API (BSD sockets, or Winsock 2 on Windows).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::net {

// An IPv4 endpoint in host byte order.
struct Endpoint {
    std::uint32_t address = 0;  // 0x7F000001 is 127.0.0.1
    std::uint16_t port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

inline constexpr std::uint32_t kAnyAddress = 0;
inline constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFFu;
inline constexpr std::uint32_t kLoopbackAddress = 0x7F000001u;

// "a.b.c.d" of a host-order address (the model's FormatDottedAddress).
std::string FormatAddress(std::uint32_t address);

// One IPv4 address of a network adapter. An adapter with several addresses
// appears once per address, all with the same index.
struct NetworkInterface {
    std::string name;           // "eth0"
    unsigned index = 0;         // the system's interface index
    std::uint32_t address = 0;  // host order
    std::uint32_t netmask = 0;
    bool up = false;
    bool loopback = false;
    bool broadcast = false;     // can send broadcasts
    friend bool operator==(const NetworkInterface&, const NetworkInterface&) = default;
};

// Every IPv4 address of every adapter, in the system's order; empty when the
// system cannot say.
std::vector<NetworkInterface> ListNetworkInterfaces();

// How often a wait that may be stopped (Connect and WaitReadable with a
// |stopped| test) looks at it.
inline constexpr std::chrono::milliseconds kStopCheckInterval{50};

class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    static Socket Udp();
    static Socket Tcp();

    bool valid() const { return fd_ >= 0; }
    explicit operator bool() const { return valid(); }
    void Close();

    bool SetReceiveTimeout(std::chrono::milliseconds timeout);
    bool SetSendTimeout(std::chrono::milliseconds timeout);
    bool SetBroadcast(bool on);
    bool SetReuseAddress(bool on);
    bool SetReceiveBufferSize(int bytes);

    bool Bind(const Endpoint& local);
    std::optional<Endpoint> LocalEndpoint() const;
    // The address and port a connected socket talks to; nullopt when it is not connected.
    std::optional<Endpoint> PeerEndpoint() const;

    // Datagrams. ReceiveFrom fails (-1) on time-out, on error and for a
    // datagram longer than |buffer| (which is consumed and discarded).
    long SendTo(std::span<const std::uint8_t> data, const Endpoint& to);
    // The same, sent out of the adapter |via| (its index) from its address.
    // This is how a limited broadcast reaches an adapter other than the one
    // the routing table picks.
    long SendToVia(std::span<const std::uint8_t> data, const Endpoint& to,
                   const NetworkInterface& via);
    long ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from = nullptr);
    // The same, also telling the address the datagram was sent to and the
    // index of the adapter it came in through (needs
    // SetReceiveDestination(true)); each is 0 when the system did not say.
    long ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from, std::uint32_t* to,
                     unsigned* interfaceIndex = nullptr);
    bool SetReceiveDestination(bool on);

    // Streams. Connect waits at most |bound| and never longer; it gives up
    // at once when the peer refuses, and within kStopCheckInterval once
    // |stopped| (when given) says so.
    bool Connect(const Endpoint& remote, std::chrono::milliseconds bound,
                 const std::function<bool()>& stopped = {});
    // One send call with the whole buffer; |dontRoute| adds MSG_DONTROUTE.
    long Send(std::span<const std::uint8_t> data, bool dontRoute = true);
    // One receive call; -1 on time-out or error, 0 when the peer closed.
    long Receive(std::span<std::uint8_t> buffer);
    // Sends everything, looping over partial sends (used by the simulator).
    bool SendAll(std::span<const std::uint8_t> data);

    bool Listen(int backlog = 16);
    // Waits at most |timeout| for a connection; an invalid socket when none came.
    Socket Accept(std::chrono::milliseconds timeout, Endpoint* from = nullptr);
    // Waits until data can be read or |timeout| passes; with |stopped|, also
    // gives up within kStopCheckInterval once it says so (at once when it
    // already does).
    bool WaitReadable(std::chrono::milliseconds timeout,
                      const std::function<bool()>& stopped = {}) const;
    // Shuts down both directions; blocked calls on other threads return.
    void Shutdown();

    // The POSIX descriptor or the Winsock SOCKET; -1 for none.
    std::intptr_t native() const { return fd_; }

private:
    explicit Socket(std::intptr_t fd) : fd_(fd) {}
    std::intptr_t fd_ = -1;
};

}  // namespace kvr::net
