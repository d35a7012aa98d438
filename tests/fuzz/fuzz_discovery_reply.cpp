// Discovery replies as they arrive from the network, for both search forms:
// the parse, the device record built from it and the texts of its row.
// Properties: a datagram is taken exactly when the form's rule says so; the
// reply encodes and parses back to itself; the record holds what the reply
// says; the record's texts keep their widths (name at most 20 bytes, MAC 17
// characters, a dotted address that gives the reply's address back).
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/discovery_codec.h"
#include "model/dotted_address.h"
#include "model/gateway_record_text.h"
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
        const GatewayRecord record = BuildDeviceRecord(*reply, form, position);
        KVR_FUZZ_CHECK(record.modelCode == reply->modelCode, "model code");
        KVR_FUZZ_CHECK(record.name == reply->name, record.name);
        KVR_FUZZ_CHECK(record.mac == reply->mac, "mac");
        KVR_FUZZ_CHECK(record.userPassword == reply->userPassword, "user password");
        KVR_FUZZ_CHECK(record.backgroundPassword == reply->backgroundPassword, "background password");
        KVR_FUZZ_CHECK(record.remoteAllowed == (reply->remotePermission == 1), "remote");
        KVR_FUZZ_CHECK(record.foundAtAddress == (form == SearchForm::kAtAddress), "form");
        KVR_FUZZ_CHECK(record.adapter.empty(), record.adapter);

        const std::string name = NameText(record);
        KVR_FUZZ_CHECK(name.size() <= kDeviceNameSize, name);
        const std::string mac = MacText(record);
        KVR_FUZZ_CHECK(mac.size() == 17, mac);
        KVR_FUZZ_CHECK(mac == FormatMac(reply->mac), mac);
        KVR_FUZZ_CHECK(record.address.size() <= 15, record.address);
        KVR_FUZZ_CHECK(record.address == net::FormatAddress(reply->address), record.address);
        if (reply->address != net::kBroadcastAddress) {
            KVR_FUZZ_CHECK(ParseDottedAddress(record.address) == reply->address, record.address);
        }
        const std::string firmware = FirmwareText(record);
        KVR_FUZZ_CHECK(firmware.size() <= 11, firmware);
        const std::string number = NumberText(record);
        KVR_FUZZ_CHECK(!number.empty() && number.size() <= 11, number);
        if (form == SearchForm::kAtAddress) KVR_FUZZ_CHECK(number == "1", number);
        if (reply->modelCode == kModelCodeKvr640Slim) KVR_FUZZ_CHECK(name == reply->name, name);
        KVR_FUZZ_CHECK(!ModelText(record).empty(), "model text");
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
