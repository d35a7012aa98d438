#pragma once
// Which adapters a broadcast search sends out of, and which adapter a reply
// came through. A limited broadcast leaves by one adapter only (the one the
// routing table picks), so the search sends it once per adapter. Pure
// functions over the socket layer's list of adapters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/socket.h"

namespace kvr::proto {

// True when |adapter| names |choice|: its name or its dotted address.
bool AdapterMatches(const net::NetworkInterface& adapter, const std::string& choice);

// The adapters to send a search out of: IPv4 adapters that are up, are not
// loopback and can broadcast, each once (its first address). With a
// non-empty |choice| (an adapter name or address) only that adapter.
std::vector<net::NetworkInterface> SearchAdapters(const std::vector<net::NetworkInterface>& all,
                                                  const std::string& choice);

// The adapter a reply came in through, as the device list shows it.
struct ReplyAdapter {
    std::string name;
    std::uint32_t address = 0;
    bool outsideSubnet = false;  // the gateway's address is not in the adapter's subnet
    friend bool operator==(const ReplyAdapter&, const ReplyAdapter&) = default;
};

// The adapter with |interfaceIndex|: the address of it whose subnet holds
// |gatewayAddress|, or else its first address, flagged as outside. Nothing
// when no adapter has that index.
std::optional<ReplyAdapter> AdapterOfReply(const std::vector<net::NetworkInterface>& all,
                                           unsigned interfaceIndex, std::uint32_t gatewayAddress);

}  // namespace kvr::proto
