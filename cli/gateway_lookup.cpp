/*
 * Resolves an address to a gateway record through one search at that address. Every search result
 * other than kFound becomes a readable problem and nullopt. A reply is also refused when it
 * reports another address or is another kind of device, so later steps act only on a gateway that
 * claims the named address.
 */
#include "cli/gateway_lookup.h"

#include "protocol/discovery.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr::cli {

std::optional<GatewayRecord> LookUpGateway(const std::string& address, proto::AtAddressSearcher& searcher,
                                        std::string& problem) {
    DeviceList found;
    const proto::AtAddressResult result = searcher.Search(address, found);
    switch (result) {
        case proto::AtAddressResult::kFound:
            break;
        case proto::AtAddressResult::kNoAddress:
            problem = "no address given";
            return std::nullopt;
        case proto::AtAddressResult::kSocketError:
            problem = "the search could not use UDP port 10002 (is another KVR-508 running?)";
            return std::nullopt;
        case proto::AtAddressResult::kNoReply:
            problem = "no gateway answered the search at this address";
            return std::nullopt;
        case proto::AtAddressResult::kNotAReply:
            problem = "the answer to the search was not a gateway's reply";
            return std::nullopt;
    }
    // kFound can still leave the list empty; that is told as no answer.
    if (found.empty()) {
        problem = "no gateway answered the search at this address";
        return std::nullopt;
    }
    // The operations go to the address the record gives. A reply that names
    // another address would send the work to a gateway nobody named.
    const GatewayRecord& record = found.front();
    if (record.address != address) {
        // The record's address is GBK, converted to UTF-8 for the message.
        problem = "the gateway that answered reports the address " + GbkToUtf8(record.address);  // escaped when printed
        return std::nullopt;
    }
    if (IsOtherDevice(record)) {
        problem = GbkToUtf8(Text(text::kOtherDevice)) + ": not a gateway this utility configures";
        return std::nullopt;
    }
    return record;
}

}  // namespace kvr::cli
