/*
 * Gives the socket layer one set of calls over two socket APIs: Winsock 2 under _WIN32 and BSD
 * sockets elsewhere, with the same names and return conventions on both. Handles pass in as the
 * platform Handle type and come back as std::intptr_t through ToStored, with -1 for none. On
 * Windows, Open starts Winsock once through a function-local static, which stays up until the
 * program ends. The datagram calls use IP_PKTINFO control messages to learn where a datagram went
 * and to pick the adapter a datagram leaves from. Each adapter list is copied into
 * NetworkInterface values before the system's list is freed.
 */
#include "protocol/socket_platform.h"

#include "res/wide_text.h"

#ifdef _WIN32
#include <iphlpapi.h>
#include <mswsock.h>
#else
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstring>
#include <string>

namespace kvr::net::platform {

#ifdef _WIN32

namespace {

// Winsock is started before the first socket and cleaned up when the program
// ends (a function-local static, destroyed after main returns).
class WinsockSession {
public:
    // MAKEWORD(2, 2) asks for Winsock 2.2; started_ records success so the destructor cleans up
    // only a session that started.
    WinsockSession() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (started_) WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool started() const { return started_; }

private:
    bool started_ = false;
};

// A function-local static is built once, even with several threads calling at the same time. A
// failed startup is therefore kept, and every later Open returns -1.
bool StartWinsock() {
    static const WinsockSession session;
    return session.started();
}

// Without this, a datagram socket's next receive fails with WSAECONNRESET
// after a datagram it sent drew an ICMP "port unreachable"; POSIX sockets
// that are not connected ignore those. Best effort.
void IgnorePortUnreachable(SOCKET handle) {
    BOOL off = FALSE;
    DWORD returned = 0;
    // The result is not checked: when the option cannot be set, the socket still works, only with
    // the Winsock behaviour described above.
    WSAIoctl(handle, _WSAIOW(IOC_VENDOR, 12) /* SIO_UDP_CONNRESET */, &off, sizeof off, nullptr,
             0, &returned, nullptr, nullptr);
}

// WSARecvMsg is not an exported function; the socket's provider hands it out through
// SIO_GET_EXTENSION_FUNCTION_POINTER. This returns nullptr when the provider offers none, and
// ReceiveMessage then falls back to recvfrom.
LPFN_WSARECVMSG RecvMsgFunction(SOCKET handle) {
    LPFN_WSARECVMSG function = nullptr;
    GUID id = WSAID_WSARECVMSG;
    DWORD returned = 0;
    if (WSAIoctl(handle, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &function,
                 sizeof function, &returned, nullptr, nullptr) != 0) {
        return nullptr;
    }
    return function;
}

}  // namespace

// Fails with -1 before any socket call when Winsock did not start. WSA_FLAG_NO_HANDLE_INHERIT
// keeps child processes from inheriting the handle.
std::intptr_t Open(int type, int protocol) {
    if (!StartWinsock()) return -1;
    const SOCKET handle = WSASocketW(AF_INET, type, protocol, nullptr, 0,
                                     WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (handle == INVALID_SOCKET) return -1;
    // Only datagram sockets get the ICMP setting; stream sockets are left as they are.
    if (type == SOCK_DGRAM) IgnorePortUnreachable(handle);
    return ToStored(handle);
}

void Close(Handle handle) { closesocket(handle); }

// Winsock calls are not cut short by signals the way POSIX calls are, so this is always false
// here.
bool Interrupted() { return false; }

// A non-blocking connect that has started reports WSAEWOULDBLOCK; WSAEINPROGRESS is counted as
// under way as well.
bool ConnectUnderWay() {
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

bool SetNonBlocking(Handle handle, bool on) {
    u_long mode = on ? 1 : 0;
    return ioctlsocket(handle, FIONBIO, &mode) == 0;
}

bool SetTimeout(Handle handle, int option, std::chrono::milliseconds timeout) {
    // Winsock takes the time-out as DWORD milliseconds, so 2500 ms is passed as 2500.
    const DWORD milliseconds = static_cast<DWORD>(timeout.count());
    return setsockopt(handle, SOL_SOCKET, option, reinterpret_cast<const char*>(&milliseconds),
                      sizeof milliseconds) == 0;
}

bool SetReuseAddress(Handle handle, bool on) {
    // Winsock's SO_REUSEADDR would also let a second listening socket take
    // over a port in use; a listening port is free again at once on Windows,
    // so stream sockets need nothing here.
    int type = 0;
    int length = sizeof type;
    if (getsockopt(handle, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) != 0) {
        return false;
    }
    // Stream sockets report success without touching the option at all.
    if (type != SOCK_DGRAM) return true;
    const BOOL value = on ? TRUE : FALSE;
    return setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&value),
                      sizeof value) == 0;
}

// There is no retry loop here; WSAPoll's result is passed on as it is.
int WaitReadable(Handle handle, std::chrono::milliseconds timeout) {
    WSAPOLLFD entry{};
    entry.fd = handle;
    entry.events = kReadable;
    return WSAPoll(&entry, 1, static_cast<INT>(timeout.count()));
}

int WaitConnected(Handle handle, std::chrono::milliseconds bound) {
    // select, not WSAPoll: older Windows versions' WSAPoll never reports a
    // refused connect, while select reports it in the exception set.
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(handle, &writable);
    FD_SET(handle, &failed);
    timeval limit{};
    // The bound is split into seconds and microseconds: 2500 ms becomes tv_sec 2 and tv_usec
    // 500000.
    limit.tv_sec = static_cast<long>(bound.count() / 1000);
    limit.tv_usec = static_cast<long>((bound.count() % 1000) * 1000);
    // Winsock ignores select's first argument. A result of 0 means the bound passed with the
    // connect still under way, and a negative result means select failed.
    const int ready = select(0, nullptr, &writable, &failed, &limit);
    if (ready <= 0) return ready;
    int error = 0;
    int length = sizeof error;
    // The connect counts as done (1) only when the socket is writable and SO_ERROR reads 0. A
    // refusal shown in the exception set, or a pending error, gives -1.
    return FD_ISSET(handle, &writable) &&
                   getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                              &length) == 0 &&
                   error == 0
               ? 1
               : -1;
}

long ReceiveMessage(Handle handle, std::span<std::uint8_t> buffer, sockaddr_in* from,
                    std::uint32_t* to, unsigned* interfaceIndex) {
    // The function pointer is fetched once, from the handle of the first call, and reused for
    // every socket after that.
    static const LPFN_WSARECVMSG recvMsg = RecvMsgFunction(handle);
    // The index is reset before either path, so the recvfrom fallback also reports 0 for it.
    if (interfaceIndex != nullptr) *interfaceIndex = 0;
    WSABUF part{static_cast<ULONG>(buffer.size()), reinterpret_cast<char*>(buffer.data())};
    if (recvMsg == nullptr) {
        // No WSARecvMsg: the sender only. A datagram longer than the buffer
        // fails with WSAEMSGSIZE.
        int length = sizeof *from;
        const int n = recvfrom(handle, part.buf, static_cast<int>(part.len), 0,
                               reinterpret_cast<sockaddr*>(from), &length);
        if (to != nullptr) *to = 0;
        return n;
    }
    // The control buffer holds exactly one IN_PKTINFO message and is aligned for the message
    // header.
    alignas(WSACMSGHDR) char control[WSA_CMSG_SPACE(sizeof(IN_PKTINFO))];
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr*>(from);
    message.namelen = sizeof *from;
    message.lpBuffers = &part;
    message.dwBufferCount = 1;
    message.Control = WSABUF{sizeof control, control};
    DWORD received = 0;
    if (recvMsg(handle, &message, &received, nullptr, nullptr) != 0) return -1;
    // MSG_TRUNC means the datagram did not fit in |buffer|. It is dropped with -1, which matches
    // the WSAEMSGSIZE failure of the fallback path.
    if ((message.dwFlags & MSG_TRUNC) != 0) return -1;
    if (to != nullptr) *to = 0;
    for (WSACMSGHDR* header = WSA_CMSG_FIRSTHDR(&message); header != nullptr;
         header = WSA_CMSG_NXTHDR(&message, header)) {
        // Only IP_PKTINFO is read and any other control message is skipped. memcpy copies the data
        // out of the control bytes, which may not be aligned.
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            IN_PKTINFO info;
            std::memcpy(&info, WSA_CMSG_DATA(header), sizeof info);
            if (to != nullptr) *to = ntohl(info.ipi_addr.s_addr);
            if (interfaceIndex != nullptr) *interfaceIndex = static_cast<unsigned>(info.ipi_ifindex);
        }
    }
    return static_cast<long>(received);
}

long SendMessageVia(Handle handle, std::span<const std::uint8_t> data, const sockaddr_in& to,
                    unsigned interfaceIndex, std::uint32_t sourceAddress) {
    WSABUF part{static_cast<ULONG>(data.size()),
                reinterpret_cast<char*>(const_cast<std::uint8_t*>(data.data()))};
    // The control buffer is zeroed so that fields and padding left unset in the message go out as
    // zero.
    alignas(WSACMSGHDR) char control[WSA_CMSG_SPACE(sizeof(IN_PKTINFO))] = {};
    sockaddr_in destination = to;
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr*>(&destination);
    message.namelen = sizeof destination;
    message.lpBuffers = &part;
    message.dwBufferCount = 1;
    message.Control = WSABUF{sizeof control, control};
    // The first header of a buffer sized by WSA_CMSG_SPACE always fits, so it is filled in without
    // a null check.
    WSACMSGHDR* header = WSA_CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = WSA_CMSG_LEN(sizeof(IN_PKTINFO));
    IN_PKTINFO info{};
    info.ipi_ifindex = interfaceIndex;
    // Winsock takes the source address in ipi_addr, converted to network order.
    info.ipi_addr.s_addr = htonl(sourceAddress);
    std::memcpy(WSA_CMSG_DATA(header), &info, sizeof info);
    DWORD sent = 0;
    if (WSASendMsg(handle, &message, 0, &sent, nullptr, nullptr) != 0) return -1;
    return static_cast<long>(sent);
}

std::intptr_t Accept(Handle handle, sockaddr_in* from) {
    int length = sizeof *from;
    const SOCKET accepted = accept(handle, reinterpret_cast<sockaddr*>(from), &length);
    if (accepted == INVALID_SOCKET) return -1;
    // accept() gives a handle that child processes can inherit; clearing the flag matches the
    // no-inherit sockets that Open makes.
    SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
    return ToStored(accepted);
}

std::vector<NetworkInterface> ListInterfaces() {
    std::vector<NetworkInterface> interfaces;
    // The list's size is not known beforehand: ask again with the size the
    // system asks for (adapters may come and go in between).
    std::vector<unsigned char> buffer;
    // The buffer starts at 16 KiB. Each ERROR_BUFFER_OVERFLOW result writes the needed size into
    // |size|, and the next try resizes the buffer to it.
    ULONG size = 16 * 1024;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // Three tries at most: when adapters keep appearing between calls, the last overflow stays in
    // |result|.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    // Any error, including a third overflow, gives an empty list.
    if (result != NO_ERROR) return interfaces;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            const sockaddr* raw = unicast->Address.lpSockaddr;
            // GetAdaptersAddresses was asked for AF_INET, but each address is checked anyway, and
            // null or non-IPv4 entries are skipped.
            if (raw == nullptr || raw->sa_family != AF_INET) continue;
            NetworkInterface entry;
            entry.name = WideToUtf8(adapter->FriendlyName);
            entry.index = adapter->IfIndex;
            sockaddr_in address;
            std::memcpy(&address, raw, sizeof address);
            entry.address = ntohl(address.sin_addr.s_addr);
            const ULONG prefix = unicast->OnLinkPrefixLength;
            // The mask is built from the prefix length: 24 gives ~((1 << 8) - 1) = 0xFFFFFF00. A
            // prefix of 0 is handled on its own because shifting a 32-bit value by 32 is
            // undefined.
            entry.netmask = prefix == 0 ? 0u : prefix >= 32 ? 0xFFFFFFFFu : ~((1u << (32 - prefix)) - 1u);
            entry.up = adapter->OperStatus == IfOperStatusUp;
            entry.loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
            // Windows has no broadcast flag: every adapter but loopback,
            // tunnels and point-to-point links takes a broadcast.
            entry.broadcast = !entry.loopback && adapter->IfType != IF_TYPE_TUNNEL &&
                              adapter->IfType != IF_TYPE_PPP;
            interfaces.push_back(std::move(entry));
        }
    }
    return interfaces;
}

#else  // POSIX

// SOCK_CLOEXEC closes the descriptor in any program started through exec. A failing socket()
// already returns -1, which passes through.
std::intptr_t Open(int type, int protocol) {
    return ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
}

void Close(Handle handle) { ::close(handle); }

// This reads errno, so it must be called right after the failing call, before anything else can
// change errno.
bool Interrupted() { return errno == EINTR; }

// A connect cut short by a signal goes on in the background, so EINTR counts as under way, the
// same as EINPROGRESS.
bool ConnectUnderWay() { return errno == EINPROGRESS || errno == EINTR; }

bool SetNonBlocking(Handle handle, bool on) {
    const int flags = ::fcntl(handle, F_GETFL, 0);
    if (flags < 0) return false;
    // The other status flags are read first and kept; only O_NONBLOCK is set or cleared.
    return ::fcntl(handle, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

bool SetTimeout(Handle handle, int option, std::chrono::milliseconds timeout) {
    timeval tv{};
    // The time-out becomes a timeval: 2500 ms is tv_sec 2 and tv_usec 500000.
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return setsockopt(handle, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

bool SetReuseAddress(Handle handle, bool on) {
    const int value = on ? 1 : 0;
    return setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) == 0;
}

namespace {

// A poll cut short by a signal is restarted with the full |timeout| again; any other result,
// time-out or error, is returned as it is.
int PollFor(Handle handle, short events, std::chrono::milliseconds timeout) {
    pollfd entry{handle, events, 0};
    for (;;) {
        const int rc = poll(&entry, 1, static_cast<int>(timeout.count()));
        if (rc < 0 && errno == EINTR) continue;
        return rc;
    }
}

}  // namespace

int WaitReadable(Handle handle, std::chrono::milliseconds timeout) {
    return PollFor(handle, kReadable, timeout);
}

int WaitConnected(Handle handle, std::chrono::milliseconds bound) {
    // A non-blocking connect makes the socket writable when it finishes, whether it worked or
    // failed; SO_ERROR then tells which.
    const int ready = PollFor(handle, POLLOUT, bound);
    if (ready <= 0) return ready;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 1
                                                                                          : -1;
}

long ReceiveMessage(Handle handle, std::span<std::uint8_t> buffer, sockaddr_in* from,
                    std::uint32_t* to, unsigned* interfaceIndex) {
    iovec part{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message{};
    message.msg_name = from;
    message.msg_namelen = sizeof *from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    long n;
    // A receive cut short by a signal is retried; every other failure ends with -1 below.
    do {
        n = ::recvmsg(handle, &message, 0);
    } while (n < 0 && errno == EINTR);
    // An overlong datagram is refused, like the receive error other
    // platforms give for it (it has been consumed and is discarded).
    if (n < 0 || (message.msg_flags & MSG_TRUNC) != 0) return -1;
    // |to| and |interfaceIndex| are written only after a successful receive; on failure they keep
    // their earlier values.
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

long SendMessageVia(Handle handle, std::span<const std::uint8_t> data, const sockaddr_in& to,
                    unsigned interfaceIndex, std::uint32_t sourceAddress) {
    sockaddr_in destination = to;
    iovec part{const_cast<std::uint8_t*>(data.data()), data.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The first header of a buffer sized by CMSG_SPACE always fits, so it is filled in without a
    // null check.
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = static_cast<int>(interfaceIndex);
    // On POSIX the source address goes in ipi_spec_dst, while ipi_ifindex picks the adapter the
    // datagram leaves from.
    info.ipi_spec_dst.s_addr = htonl(sourceAddress);
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    long n;
    do {
        // MSG_NOSIGNAL stops a send on a broken socket from raising SIGPIPE; a send cut short by a
        // signal is retried.
        n = ::sendmsg(handle, &message, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

std::intptr_t Accept(Handle handle, sockaddr_in* from) {
    socklen_t length = sizeof *from;
    // accept4 sets close-on-exec in the same call that creates the descriptor.
    return ::accept4(handle, reinterpret_cast<sockaddr*>(from), &length, SOCK_CLOEXEC);
}

std::vector<NetworkInterface> ListInterfaces() {
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    // If getifaddrs fails, the list is left empty and there is nothing to free.
    if (::getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        NetworkInterface adapter;
        adapter.name = entry->ifa_name;
        // if_nametoindex returns 0 for a name it does not know. Several addresses on one adapter
        // share its name, so they also get the same index.
        adapter.index = ::if_nametoindex(entry->ifa_name);
        sockaddr_in address;
        std::memcpy(&address, entry->ifa_addr, sizeof address);
        adapter.address = ntohl(address.sin_addr.s_addr);
        // The netmask stays 0 when the system gives none.
        if (entry->ifa_netmask != nullptr) {
            sockaddr_in mask;
            std::memcpy(&mask, entry->ifa_netmask, sizeof mask);
            adapter.netmask = ntohl(mask.sin_addr.s_addr);
        }
        // An adapter counts as up only when it is both administratively up and running.
        adapter.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.broadcast = (entry->ifa_flags & IFF_BROADCAST) != 0;
        interfaces.push_back(std::move(adapter));
    }
    ::freeifaddrs(list);
    // Every name was copied into a std::string, so nothing in the result points into the list that
    // has just been freed.
    return interfaces;
}

#endif

}  // namespace kvr::net::platform
