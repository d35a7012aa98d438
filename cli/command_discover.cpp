// discover: the broadcast search, or the search at one address; prints the
// device list with the records and texts of the window's list.
#include <atomic>

#include "cli/address_list.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "protocol/discovery.h"
#include "protocol/search_adapters.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli discover [--at IP | --interface NAME|ADDRESS] [--json]\n"
    "\n"
    "Searches the local network for gateways (a broadcast from UDP port 10002\n"
    "out of every network adapter), or asks the gateway at one address, and\n"
    "prints the device list: number, name, model, IP address, MAC address,\n"
    "firmware, password setting and the adapter that heard the gateway (marked\n"
    "when the gateway's address is outside that adapter's subnet).\n"
    "\n"
    "  --at IP           search at this address only (routed as usual)\n"
    "  --interface NAME  search through this adapter only, named by its name\n"
    "                    (eth0) or its IPv4 address\n"
    "  --json            one JSON object per gateway and line, with every field\n"
    "                    of its record (also the administrator password, remote\n"
    "                    permission and adapter)\n"
    "\n"
    "Exit status: 0 gateways found, 1 none found or the search failed, 2 bad usage.\n";

std::string DeviceText(const CEquipment& device) {
    const std::string* columns[] = {&device.m_strNo,  &device.m_strName, &device.m_strModel,
                                    &device.m_strIP,  &device.m_strMAC,  &device.m_strFirmware,
                                    &device.m_strUserPwd};
    std::string line;
    for (const std::string* column : columns) {
        if (!line.empty()) line += '\t';
        line += TerminalText(GbkToUtf8(*column));
    }
    return line + '\t' + GbkToUtf8(AdapterCellText(device)) + "\n";
}

std::string DeviceJson(const CEquipment& device) {
    return JsonObject()
        .Add("no", GbkToUtf8(device.m_strNo))
        .Add("name", GbkToUtf8(device.m_strName))
        .Add("model", GbkToUtf8(device.m_strModel))
        .Add("ip", GbkToUtf8(device.m_strIP))
        .Add("mac", GbkToUtf8(device.m_strMAC))
        .Add("firmware", GbkToUtf8(device.m_strFirmware))
        .Add("userPassword", GbkToUtf8(device.m_strUserPwd))
        .Add("adminPassword", GbkToUtf8(device.m_strAdminPwd))
        .Add("remote", GbkToUtf8(device.m_strRemote))
        .Add("adapter", device.m_strAdapter)
        .Add("adapterAddress", device.m_strAdapterAddress)
        .Add("outsideAdapterSubnet", device.m_bOutsideAdapterSubnet)
        .str() + "\n";
}

std::string Heading() {
    std::string line;
    for (const TextId id : text::kDeviceListHeadings) {
        if (!line.empty()) line += '\t';
        line += TextUtf8(id);
    }
    return line + "\n";
}

}  // namespace

int RunDiscover(const Words& args) {
    const auto arguments = ParseOrComplain("discover", args, {{"at", '\0', true}, {"interface", '\0', true}, {"json", '\0', false}});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    if (!arguments->positional.empty()) return UsageError("discover", "unexpected argument " + arguments->positional[0]);
    const bool json = arguments->Has("json");
    const auto adapter = arguments->Value("interface");
    if (adapter && arguments->Value("at")) {
        return UsageError("discover", "--at and --interface do not go together");
    }
    if (adapter && proto::SearchAdapters(net::ListNetworkInterfaces(), *adapter).empty()) {
        return UsageError("discover", "no network adapter '" + *adapter +
                                          "' that is up and can broadcast");
    }

    DeviceList devices;
    if (const auto at = arguments->Value("at")) {
        if (!IsPlainIpv4(*at)) return UsageError("discover", "'" + *at + "' is not an IPv4 address");
        switch (proto::SearchAtAddress(*at, devices)) {
            case proto::AtAddressResult::kFound:
                break;
            case proto::AtAddressResult::kSocketError:
                PrintError("discover: the search could not use UDP port 10002");
                return kExitOperationFailed;
            default:
                PrintError("discover: no gateway answered at " + *at);
                return kExitOperationFailed;
        }
    } else {
        proto::BroadcastSearchSettings settings;
        settings.destination = proto::BroadcastDestination();
        settings.adapter = adapter.value_or("");
        proto::BroadcastSearch search(settings);
        if (!search.Open()) {
            PrintError("discover: the search could not use UDP port 10002");
            return kExitOperationFailed;
        }
        const std::atomic<bool> stop{false};
        search.Run([](int) {}, stop);
        devices = std::move(search.devices());
        if (devices.empty()) {
            PrintError("discover: no gateway found");
            return kExitOperationFailed;
        }
    }

    std::string out = json ? "" : Heading();
    for (const auto& device : devices) out += json ? DeviceJson(*device) : DeviceText(*device);
    PrintOut(out);
    return kExitSuccess;
}

}  // namespace kvr::cli
