// Discovery replies as they arrive from the network, for both search forms:
// the parse, the device record built from it and the texts of its row.
// Properties: a datagram is taken exactly when the form's rule says so; the
// reply encodes and parses back to itself; the record's texts keep their
// widths (name at most 20 bytes, MAC 17 characters, a dotted address that
// gives the reply's address back).
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/discovery_codec.h"
#include "model/dotted_address.h"
#include "protocol/frame.h"
#include "protocol/socket.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

void CheckForm(std::span<const std::uint8_t> datagram, SearchForm form) {
    const std::optional<DiscoveryReply> reply = ParseDiscoveryReply(datagram, form);
    const bool minimumMet = form == SearchForm::kAtAddress || datagram.size() >= kDiscoveryReplyMinimum;
    const bool expected = minimumMet && datagram.size() >= 4 && GetU32(datagram, 0) == DISCOVER_CMD;
    KVR_FUZZ_CHECK(reply.has_value() == expected, "taken");
    if (!reply) return;

    KVR_FUZZ_CHECK(reply->name.size() <= kDeviceNameSize, reply->name);
    KVR_FUZZ_CHECK(!fuzz::HasZeroByte(reply->name), reply->name);
    KVR_FUZZ_CHECK(reply->modelCode <= 0xFFFFFFu, "model code");

    const auto encoded = EncodeDiscoveryReply(*reply);
    const std::optional<DiscoveryReply> again = ParseDiscoveryReply(encoded, form);
    KVR_FUZZ_CHECK(again && *again == *reply, "encode and parse back");

    for (const int position : {1, 99, 100, static_cast<int>(datagram.size()) + 1}) {
        const std::unique_ptr<CEquipment> record = BuildDeviceRecord(*reply, form, position);
        KVR_FUZZ_CHECK(record != nullptr, "record");
        KVR_FUZZ_CHECK(record->m_strName.size() <= kDeviceNameSize, record->m_strName);
        KVR_FUZZ_CHECK(record->m_strMAC.size() == 17, record->m_strMAC);
        KVR_FUZZ_CHECK(record->m_strMAC == FormatMac(reply->mac), record->m_strMAC);
        KVR_FUZZ_CHECK(record->m_strIP.size() <= 15, record->m_strIP);
        KVR_FUZZ_CHECK(record->m_strIP == net::FormatAddress(reply->address), record->m_strIP);
        if (reply->address != net::kBroadcastAddress) {
            KVR_FUZZ_CHECK(ParseDottedAddress(record->m_strIP) == reply->address, record->m_strIP);
        }
        KVR_FUZZ_CHECK(record->m_strFirmware.size() <= 11, record->m_strFirmware);
        KVR_FUZZ_CHECK(record->m_strFileVersion.empty(), record->m_strFileVersion);
        KVR_FUZZ_CHECK(!record->m_strNo.empty() && record->m_strNo.size() <= 11, record->m_strNo);
        if (form == SearchForm::kAtAddress) KVR_FUZZ_CHECK(record->m_strNo == "1", record->m_strNo);
        if (reply->modelCode == kSupportedModelCode) {
            KVR_FUZZ_CHECK(record->m_strName == reply->name, record->m_strName);
        }
    }
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> datagram(data, size);
    kvr::proto::CheckForm(datagram, kvr::proto::SearchForm::kBroadcast);
    kvr::proto::CheckForm(datagram, kvr::proto::SearchForm::kAtAddress);
    return 0;
}
