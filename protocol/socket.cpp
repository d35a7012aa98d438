/*
 * Wraps a platform socket handle in a move-only Socket that closes it when destroyed, and offers
 * the socket options and UDP and TCP calls the protocol code uses. The handle is stored as an
 * integer, with -1 meaning none, and is converted by Native for each system call. Endpoints keep
 * the IPv4 address and port in host order and are converted to network order only at the sockaddr
 * boundary. Connect and WaitReadable share WaitWithin, which splits a bounded wait into short
 * slices so that a stop request is noticed between them.
 */
#include "protocol/socket.h"

#include "protocol/socket_platform.h"

#include <algorithm>
#include <utility>

#include "model/dotted_address.h"

namespace kvr::net {
namespace {

// sockaddr_in needs network byte order, so the host-order values from Endpoint are converted with
// htons and htonl.
sockaddr_in ToSockaddr(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

Endpoint FromSockaddr(const sockaddr_in& address) {
    return Endpoint{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

platform::Handle Native(std::intptr_t fd) { return platform::FromStored(fd); }

bool SetIntOption(std::intptr_t fd, int level, int option, int value) {
    // setsockopt takes the value through a pointer; const char* fits the Windows signature and
    // converts to the void* POSIX expects.
    return setsockopt(Native(fd), level, option,
                      reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

// Runs |wait| (a platform wait: >0 ready, 0 time-out, <0 failed) for at most
// |bound| in all. Without |stopped| that is one wait; with it, waits of at
// most kStopCheckInterval, each after a look at |stopped|. Returns the last
// wait's answer, 0 when the bound passed or |stopped| said so.
int WaitWithin(std::chrono::milliseconds bound, const std::function<bool()>& stopped,
               const std::function<int(std::chrono::milliseconds)>& wait) {
    // Without a stop check, the whole bound is one wait. A negative bound is raised to zero so the
    // platform wait never receives a negative time.
    if (!stopped) return wait(std::max(bound, std::chrono::milliseconds::zero()));
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // stopped is checked before each wait, so a stop that is already requested returns 0 without
    // waiting at all.
    while (!stopped()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is recomputed from the steady clock on each pass, so the slices never add
        // up to more than |bound|; the last slice is only what remains.
        if (left <= std::chrono::milliseconds::zero()) return 0;
        const int state = wait(std::min(left, kStopCheckInterval));
        // A ready or failed wait ends the loop at once; only a slice that timed out continues.
        if (state != 0) return state;
    }
    return 0;
}

}  // namespace

std::string FormatAddress(std::uint32_t address) { return FormatDottedAddress(address); }

Socket::~Socket() { Close(); }

// exchange leaves |other| at -1, so its destructor closes nothing.
Socket::Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        // The current handle is closed before the other one is taken, otherwise it would leak. The
        // self check keeps a self-move from closing the handle it would then keep.
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Socket Socket::Udp() { return Socket(platform::Open(SOCK_DGRAM, IPPROTO_UDP)); }
Socket Socket::Tcp() { return Socket(platform::Open(SOCK_STREAM, IPPROTO_TCP)); }

void Socket::Close() {
    // fd_ is set to -1 before the platform close, so a second Close or the destructor does
    // nothing.
    if (fd_ >= 0) platform::Close(Native(std::exchange(fd_, -1)));
}

bool Socket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    return valid() && platform::SetTimeout(Native(fd_), SO_RCVTIMEO, timeout);
}
bool Socket::SetSendTimeout(std::chrono::milliseconds timeout) {
    return valid() && platform::SetTimeout(Native(fd_), SO_SNDTIMEO, timeout);
}
bool Socket::SetBroadcast(bool on) {
    return valid() && SetIntOption(fd_, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0);
}
bool Socket::SetReuseAddress(bool on) {
    return valid() && platform::SetReuseAddress(Native(fd_), on);
}
bool Socket::SetReceiveBufferSize(int bytes) {
    return valid() && SetIntOption(fd_, SOL_SOCKET, SO_RCVBUF, bytes);
}

bool Socket::Bind(const Endpoint& local) {
    const sockaddr_in address = ToSockaddr(local);
    // If the socket is not valid, && stops before ::bind is called.
    return valid() &&
           ::bind(Native(fd_), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::optional<Endpoint> Socket::LocalEndpoint() const {
    sockaddr_in address{};
    // getsockname fills at most this many bytes and writes back the length it used.
    platform::AddressLength length = sizeof address;
    if (!valid() || ::getsockname(Native(fd_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::nullopt;
    }
    return FromSockaddr(address);
}

std::optional<Endpoint> Socket::PeerEndpoint() const {
    sockaddr_in address{};
    platform::AddressLength length = sizeof address;
    if (!valid() || ::getpeername(Native(fd_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::nullopt;
    }
    return FromSockaddr(address);
}

long Socket::SendTo(std::span<const std::uint8_t> data, const Endpoint& to) {
    if (!valid()) return -1;
    const sockaddr_in address = ToSockaddr(to);
    return ::sendto(Native(fd_), reinterpret_cast<const char*>(data.data()),
                    static_cast<platform::AddressLength>(data.size()), platform::kNoSignal,
                    reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

std::vector<NetworkInterface> ListNetworkInterfaces() { return platform::ListInterfaces(); }

long Socket::SendToVia(std::span<const std::uint8_t> data, const Endpoint& to,
                       const NetworkInterface& via) {
    if (!valid()) return -1;
    const sockaddr_in address = ToSockaddr(to);
    // The chosen interface's index and address go to the platform send, so the datagram can leave
    // through that interface.
    return platform::SendMessageVia(Native(fd_), data, address, via.index, via.address);
}

long Socket::ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from, std::uint32_t* to,
                         unsigned* interfaceIndex) {
    if (!valid()) return -1;
    sockaddr_in address{};
    const long n = platform::ReceiveMessage(Native(fd_), buffer, &address, to, interfaceIndex);
    // |from| is written only when the receive succeeds; on failure it keeps its old value.
    if (n >= 0 && from != nullptr) *from = FromSockaddr(address);
    return n;
}

bool Socket::SetReceiveDestination(bool on) {
    // IP_PKTINFO makes the stack report each datagram's destination address and arrival interface,
    // which ReceiveFrom returns through |to| and |interfaceIndex|.
    return valid() && SetIntOption(fd_, IPPROTO_IP, IP_PKTINFO, on ? 1 : 0);
}

long Socket::ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from) {
    return ReceiveFrom(buffer, from, nullptr);
}

bool Socket::Connect(const Endpoint& remote, std::chrono::milliseconds bound,
                     const std::function<bool()>& stopped) {
    if (!valid()) return false;
    // A non-blocking connect lets the wait be bounded and interrupted; a blocking connect would
    // wait out the system's own time-out.
    if (!platform::SetNonBlocking(Native(fd_), true)) return false;
    const sockaddr_in address = ToSockaddr(remote);
    bool connected = false;
    if (::connect(Native(fd_), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        connected = true;
    } else if (platform::ConnectUnderWay()) {
        const platform::Handle handle = Native(fd_);
        connected = WaitWithin(bound, stopped, [handle](std::chrono::milliseconds slice) {
                        return platform::WaitConnected(handle, slice);
                    }) > 0;
    }
    // Blocking mode is restored on every path, whatever the result, so later Send and Receive
    // calls run under the socket's time-outs.
    platform::SetNonBlocking(Native(fd_), false);
    return connected;
}

long Socket::Send(std::span<const std::uint8_t> data, bool dontRoute) {
    if (!valid()) return -1;
    long n;
    // A send interrupted by a signal is retried; any other error returns its negative result.
    do {
        n = ::send(Native(fd_), reinterpret_cast<const char*>(data.data()),
                   static_cast<platform::AddressLength>(data.size()),
                   platform::kNoSignal | (dontRoute ? MSG_DONTROUTE : 0));
    } while (n < 0 && platform::Interrupted());
    return n;
}

bool Socket::SendAll(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const long n = Send(data, false);
        // A result of 0 fails as well, so the loop cannot spin when nothing is taken. A partial
        // send advances the data: with 100 bytes and 60 sent, the next send gets the last 40.
        if (n <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

long Socket::Receive(std::span<std::uint8_t> buffer) {
    if (!valid()) return -1;
    long n;
    do {
        n = ::recv(Native(fd_), reinterpret_cast<char*>(buffer.data()),
                   static_cast<platform::AddressLength>(buffer.size()), 0);
    } while (n < 0 && platform::Interrupted());
    // Following recv, 0 means the peer closed the connection, and a negative value means an error
    // or time-out.
    return n;
}

bool Socket::Listen(int backlog) { return valid() && ::listen(Native(fd_), backlog) == 0; }

Socket Socket::Accept(std::chrono::milliseconds timeout, Endpoint* from) {
    // accept is called only after the listening socket becomes readable, so it does not block. An
    // invalid socket, a time-out or a failed wait returns an empty Socket.
    if (!valid() || platform::WaitReadable(Native(fd_), timeout) <= 0) return Socket();
    sockaddr_in address{};
    const std::intptr_t fd = platform::Accept(Native(fd_), &address);
    if (fd >= 0 && from != nullptr) *from = FromSockaddr(address);
    // If accept fails, the negative value is stored in the returned Socket, and Close treats it as
    // holding no handle.
    return Socket(fd);
}

bool Socket::WaitReadable(std::chrono::milliseconds timeout,
                          const std::function<bool()>& stopped) const {
    if (!valid()) return false;
    const platform::Handle handle = Native(fd_);
    return WaitWithin(timeout, stopped, [handle](std::chrono::milliseconds slice) {
               return platform::WaitReadable(handle, slice);
           }) > 0;
}

void Socket::Shutdown() {
    // shutdown ends both directions but keeps the handle open; Close or the destructor still
    // releases it.
    if (valid()) ::shutdown(Native(fd_), platform::kShutdownBoth);
}

}  // namespace kvr::net
