/*
 * Chooses the interfaces a broadcast search sends through, and maps the interface a reply arrived
 * on back to an adapter the device list can show. Both functions scan the socket layer's list, in
 * which one interface index can appear once for each of its addresses.
 */
#include "protocol/search_adapters.h"

#include <algorithm>

namespace kvr::proto {

bool AdapterMatches(const net::NetworkInterface& adapter, const std::string& choice) {
    return adapter.name == choice || net::FormatAddress(adapter.address) == choice;
}

std::vector<net::NetworkInterface> SearchAdapters(const std::vector<net::NetworkInterface>& all,
                                                  const std::string& choice) {
    std::vector<net::NetworkInterface> chosen;
    for (const net::NetworkInterface& adapter : all) {
        // An interface that is down, is loopback or cannot broadcast is never used to send a
        // search.
        if (!adapter.up || adapter.loopback || !adapter.broadcast) continue;
        if (!choice.empty() && !AdapterMatches(adapter, choice)) continue;
        // Deduplicating by index keeps the first listed address of each interface.
        const bool seen = std::any_of(chosen.begin(), chosen.end(), [&](const auto& other) {
            return other.index == adapter.index;
        });
        if (!seen) chosen.push_back(adapter);
    }
    return chosen;
}

std::optional<ReplyAdapter> AdapterOfReply(const std::vector<net::NetworkInterface>& all,
                                           unsigned interfaceIndex, std::uint32_t gatewayAddress) {
    std::optional<ReplyAdapter> first;
    for (const net::NetworkInterface& adapter : all) {
        if (adapter.index != interfaceIndex) continue;
        if ((adapter.address & adapter.netmask) == (gatewayAddress & adapter.netmask)) {
            return ReplyAdapter{adapter.name, adapter.address, false};
        }
        // Only the first address with the index is kept as the fallback, marked as outside the
        // subnet, in case no later address matches.
        if (!first) first = ReplyAdapter{adapter.name, adapter.address, true};
    }
    return first;
}

}  // namespace kvr::proto
