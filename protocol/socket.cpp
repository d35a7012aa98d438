#include "protocol/socket.h"

#ifdef _WIN32
#error "The Windows branch of the socket layer (Winsock 2) is not written yet."
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/time.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/dotted_address.h"

namespace kvr::net {
namespace {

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

bool SetTimeout(int fd, int option, std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

bool SetIntOption(int fd, int level, int option, int value) {
    return setsockopt(fd, level, option, &value, sizeof value) == 0;
}

int PollFor(int fd, short events, std::chrono::milliseconds timeout) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int rc = poll(&entry, 1, static_cast<int>(timeout.count()));
        if (rc < 0 && errno == EINTR) continue;
        return rc;
    }
}

}  // namespace

std::string FormatAddress(std::uint32_t address) { return FormatDottedAddress(address); }

Socket::~Socket() { Close(); }

Socket::Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Socket Socket::Udp() { return Socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)); }
Socket Socket::Tcp() { return Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

void Socket::Close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool Socket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    return valid() && SetTimeout(fd_, SO_RCVTIMEO, timeout);
}
bool Socket::SetSendTimeout(std::chrono::milliseconds timeout) {
    return valid() && SetTimeout(fd_, SO_SNDTIMEO, timeout);
}
bool Socket::SetBroadcast(bool on) {
    return valid() && SetIntOption(fd_, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0);
}
bool Socket::SetReuseAddress(bool on) {
    return valid() && SetIntOption(fd_, SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0);
}
bool Socket::SetReceiveBufferSize(int bytes) {
    return valid() && SetIntOption(fd_, SOL_SOCKET, SO_RCVBUF, bytes);
}

bool Socket::Bind(const Endpoint& local) {
    const sockaddr_in address = ToSockaddr(local);
    return valid() &&
           ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::optional<Endpoint> Socket::LocalEndpoint() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (!valid() || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::nullopt;
    }
    return FromSockaddr(address);
}

long Socket::SendTo(std::span<const std::uint8_t> data, const Endpoint& to) {
    if (!valid()) return -1;
    const sockaddr_in address = ToSockaddr(to);
    return ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// Adapters and per-adapter sending. The Windows branch lists adapters with
// GetAdaptersAddresses and steers a broadcast with IP_PKTINFO through
// WSASendMsg (or a socket bound to the adapter's address); it goes here.
std::vector<NetworkInterface> ListNetworkInterfaces() {
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        NetworkInterface adapter;
        adapter.name = entry->ifa_name;
        adapter.index = ::if_nametoindex(entry->ifa_name);
        sockaddr_in address;
        std::memcpy(&address, entry->ifa_addr, sizeof address);
        adapter.address = ntohl(address.sin_addr.s_addr);
        if (entry->ifa_netmask != nullptr) {
            sockaddr_in mask;
            std::memcpy(&mask, entry->ifa_netmask, sizeof mask);
            adapter.netmask = ntohl(mask.sin_addr.s_addr);
        }
        adapter.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.broadcast = (entry->ifa_flags & IFF_BROADCAST) != 0;
        interfaces.push_back(std::move(adapter));
    }
    ::freeifaddrs(list);
    return interfaces;
}

long Socket::SendToVia(std::span<const std::uint8_t> data, const Endpoint& to,
                       const NetworkInterface& via) {
    if (!valid()) return -1;
    sockaddr_in address = ToSockaddr(to);
    iovec part{const_cast<std::uint8_t*>(data.data()), data.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = static_cast<int>(via.index);
    info.ipi_spec_dst.s_addr = htonl(via.address);
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    long n;
    do {
        n = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

long Socket::ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from, std::uint32_t* to,
                         unsigned* interfaceIndex) {
    if (!valid()) return -1;
    sockaddr_in address{};
    iovec part{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    long n;
    do {
        n = ::recvmsg(fd_, &message, 0);
    } while (n < 0 && errno == EINTR);
    // An overlong datagram is refused, like the receive error other
    // platforms give for it (it has been consumed and is discarded).
    if (n < 0 || (message.msg_flags & MSG_TRUNC) != 0) return -1;
    if (from != nullptr) *from = FromSockaddr(address);
    if (to != nullptr) *to = 0;
    if (interfaceIndex != nullptr) *interfaceIndex = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            if (to != nullptr) *to = ntohl(info.ipi_addr.s_addr);
            if (interfaceIndex != nullptr) *interfaceIndex = static_cast<unsigned>(info.ipi_ifindex);
        }
    }
    return n;
}

bool Socket::SetReceiveDestination(bool on) {
    return valid() && SetIntOption(fd_, IPPROTO_IP, IP_PKTINFO, on ? 1 : 0);
}

long Socket::ReceiveFrom(std::span<std::uint8_t> buffer, Endpoint* from) {
    return ReceiveFrom(buffer, from, nullptr);
}

bool Socket::Connect(const Endpoint& remote, std::chrono::milliseconds bound) {
    if (!valid()) return false;
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    const sockaddr_in address = ToSockaddr(remote);
    bool connected = false;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS || errno == EINTR) {
        if (PollFor(fd_, POLLOUT, bound) > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::fcntl(fd_, F_SETFL, flags);
    return connected;
}

long Socket::Send(std::span<const std::uint8_t> data, bool dontRoute) {
    if (!valid()) return -1;
    long n;
    do {
        n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | (dontRoute ? MSG_DONTROUTE : 0));
    } while (n < 0 && errno == EINTR);
    return n;
}

bool Socket::SendAll(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const long n = Send(data, false);
        if (n <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

long Socket::Receive(std::span<std::uint8_t> buffer) {
    if (!valid()) return -1;
    long n;
    do {
        n = ::recv(fd_, buffer.data(), buffer.size(), 0);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool Socket::Listen(int backlog) { return valid() && ::listen(fd_, backlog) == 0; }

Socket Socket::Accept(std::chrono::milliseconds timeout, Endpoint* from) {
    if (!valid() || PollFor(fd_, POLLIN, timeout) <= 0) return Socket();
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    if (fd >= 0 && from != nullptr) *from = FromSockaddr(address);
    return Socket(fd);
}

bool Socket::WaitReadable(std::chrono::milliseconds timeout) const {
    return valid() && PollFor(fd_, POLLIN, timeout) > 0;
}

void Socket::Shutdown() {
    if (valid()) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace kvr::net
