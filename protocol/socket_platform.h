#pragma once
// The operating system's side of the socket layer, used only by socket.cpp:
// its headers, its handle type and the few calls that differ between the BSD
// sockets of POSIX systems and Winsock 2. Everything else in socket.cpp is
// the common BSD API.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#endif

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/socket.h"

namespace kvr::net::platform {

#ifdef _WIN32
using Handle = SOCKET;
using AddressLength = int;
inline constexpr int kNoSignal = 0;  // Winsock raises no signal on a closed peer
inline constexpr int kShutdownBoth = SD_BOTH;
inline constexpr short kReadable = POLLRDNORM;
#else
using Handle = int;
using AddressLength = socklen_t;
inline constexpr int kNoSignal = MSG_NOSIGNAL;
inline constexpr int kShutdownBoth = SHUT_RDWR;
inline constexpr short kReadable = POLLIN;
#endif

// The socket layer keeps handles as std::intptr_t with -1 for none: a POSIX
// descriptor and a Winsock SOCKET (INVALID_SOCKET is ~0) both fit.
inline std::intptr_t ToStored(Handle handle) { return static_cast<std::intptr_t>(handle); }
inline Handle FromStored(std::intptr_t stored) { return static_cast<Handle>(stored); }

// A socket that child processes do not inherit; -1 when none could be made.
// On Windows the first call starts Winsock, which stays up until the
// program ends.
std::intptr_t Open(int type, int protocol);
void Close(Handle handle);
// True when the last call failed only because a signal interrupted it.
bool Interrupted();
// True when a non-blocking connect failed only because it is under way.
bool ConnectUnderWay();
bool SetNonBlocking(Handle handle, bool on);
// SO_RCVTIMEO or SO_SNDTIMEO (a timeval on POSIX, DWORD milliseconds on Windows).
bool SetTimeout(Handle handle, int option, std::chrono::milliseconds timeout);
// SO_REUSEADDR with the POSIX meaning on both: a bound port can be bound
// again for datagrams, and a listening port while old connections linger.
bool SetReuseAddress(Handle handle, bool on);
// Waits until |handle| is readable (kReadable); >0 ready, 0 time-out, <0 error.
int WaitReadable(Handle handle, std::chrono::milliseconds timeout);
// Waits at most |bound| for a non-blocking connect to finish: >0 connected,
// 0 still under way, <0 failed.
int WaitConnected(Handle handle, std::chrono::milliseconds bound);
// One datagram with the sender and, when the socket asked for IP_PKTINFO,
// the destination address and the index of the adapter it came in through
// (each 0 when the system did not say; either pointer may be null). -1 on
// error, time-out, or a datagram longer than |buffer|.
long ReceiveMessage(Handle handle, std::span<std::uint8_t> buffer, sockaddr_in* from,
                    std::uint32_t* to, unsigned* interfaceIndex);
// One datagram to |to|, sent out of the adapter with |interfaceIndex| from
// its address |sourceAddress| (host order), whatever the routing table would
// pick: IP_PKTINFO on both systems. -1 on error.
long SendMessageVia(Handle handle, std::span<const std::uint8_t> data, const sockaddr_in& to,
                    unsigned interfaceIndex, std::uint32_t sourceAddress);
// Every IPv4 address of every adapter (getifaddrs on POSIX,
// GetAdaptersAddresses on Windows); empty when the system cannot say.
std::vector<NetworkInterface> ListInterfaces();
// accept() for a socket that child processes do not inherit.
std::intptr_t Accept(Handle handle, sockaddr_in* from);

}  // namespace kvr::net::platform
