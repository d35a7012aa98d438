// discover: the broadcast search, or the search at one address; prints the
// device list with the records and texts of the window's list.
#include <atomic>

#include "cli/address_list.h"
#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_line.h"
#include "cli/terminal_text.h"
#include "model/gateway_record_text.h"
#include "protocol/discovery.h"
#include "protocol/search_adapters.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

// --at and --interface are shown as alternatives because AddDiscoverCommand makes --interface
// exclude --at.
constexpr const char* kUsage = "usage: kvr-508-cli discover [--at IP | --interface NAME|ADDRESS] [--json]\n";
constexpr const char* kDescription =
    "Searches the local network for gateways (a broadcast from UDP port 10002\n"
    "out of every network adapter), or asks the gateway at one address, and\n"
    "prints the device list: number, name, model, IP address, MAC address,\n"
    "firmware, password setting and the adapter that heard the gateway (marked\n"
    "when the gateway's address is outside that adapter's subnet).\n";
constexpr const char* kFooter =
    "Exit status: 0 gateways found, 1 none found or the search failed, 2 bad usage.\n";

// Filled in by CLI11 while the command line is parsed and read later by RunDiscover. The two
// optionals let RunDiscover tell whether --at or --interface was given at all.
struct DiscoverOptions {
    std::optional<std::string> at;
    std::optional<std::string> adapter;
    bool json = false;
};

// One tab-separated text line per gateway. Each row cell is converted from GBK to UTF-8 and passed
// through TerminalText; the adapter cell comes after one more tab, then the line ends. Example:
// cells A, B and adapter X give "A\tB\tX\n".
std::string DeviceText(const GatewayRecord& device) {
    std::string line;
    for (const std::string& column : DeviceRowTexts(device)) {
        if (!line.empty()) line += '\t';
        line += TerminalText(GbkToUtf8(column));
    }
    return line + '\t' + GbkToUtf8(AdapterCellText(device)) + "\n";
}

// One JSON object per gateway, on one line, with fixed key names. The record texts and the address
// are converted from GBK; adapter, adapterAddress and outsideAdapterSubnet are passed to JsonLine
// as they are stored.
std::string DeviceJson(const GatewayRecord& device) {
    return JsonLine({{"no", GbkToUtf8(NumberText(device))},
                     {"name", GbkToUtf8(NameText(device))},
                     {"model", GbkToUtf8(ModelText(device))},
                     {"ip", GbkToUtf8(device.address)},
                     {"mac", GbkToUtf8(MacText(device))},
                     {"firmware", GbkToUtf8(FirmwareText(device))},
                     {"userPassword", GbkToUtf8(UserPasswordText(device))},
                     {"adminPassword", GbkToUtf8(BackgroundPasswordText(device))},
                     {"remote", GbkToUtf8(RemoteText(device))},
                     {"adapter", device.adapter},
                     {"adapterAddress", device.adapterAddress},
                     {"outsideAdapterSubnet", device.outsideAdapterSubnet}});
}

// The text-mode header row: one cell per entry of kDeviceListHeadings, joined with tabs. JSON
// output has no heading.
std::string Heading() {
    std::string line;
    for (const TextId id : text::kDeviceListHeadings) {
        if (!line.empty()) line += '\t';
        line += TextUtf8(id);
    }
    return line + "\n";
}

int RunDiscover(const DiscoverOptions& options) {
    const bool json = options.json;
    const auto& adapter = options.adapter;
    // The named adapter is checked before any socket is opened. A name or address that
    // SearchAdapters cannot match is reported as bad usage (exit status 2), not as a failed
    // search.
    if (adapter && proto::SearchAdapters(net::ListNetworkInterfaces(), *adapter).empty()) {
        return UsageError("discover", "no network adapter '" + *adapter +
                                          "' that is up and can broadcast");
    }

    DeviceList devices;
    if (const auto& at = options.at) {
        // Only kFound goes on to print. A socket error has its own message, and every other result
        // means no gateway answered; both end with exit status 1.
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
        // Open has to succeed before Run. If it fails, the message and exit status are the same as
        // a socket error in the --at search.
        if (!search.Open()) {
            PrintError("discover: the search could not use UDP port 10002");
            return kExitOperationFailed;
        }
        // The stop flag is never set here, so nothing in this command cuts the search short. The
        // progress callback ignores the number it is given.
        const std::atomic<bool> stop{false};
        search.Run([](int) {}, stop);
        // Takes the collected records out of the search object; the search is not used after this.
        devices = std::move(search.devices());
        // An empty list is a failure (exit status 1), as the footer states, so scripts can test
        // for success alone.
        if (devices.empty()) {
            PrintError("discover: no gateway found");
            return kExitOperationFailed;
        }
    }

    // All output is built in one string and written by a single PrintOut, which also flushes it.
    // In text mode the heading comes first.
    std::string out = json ? "" : Heading();
    for (const GatewayRecord& device : devices) out += json ? DeviceJson(device) : DeviceText(device);
    PrintOut(out);
    return kExitSuccess;
}

}  // namespace

CommandRunner AddDiscoverCommand(CLI::App& program, const CommandContext&) {
    // Held by shared_ptr so the options outlive this function: CLI11 writes into them while
    // parsing, and the returned runner reads them afterwards.
    auto options = std::make_shared<DiscoverOptions>();
    CLI::App* command = AddCommand(program, "discover", "search for gateways (broadcast, or --at one address)",
                                   kUsage, kDescription, kFooter);
    const CLI::Validator ipv4(
        [](const std::string& text) { return IsPlainIpv4(text) ? std::string() : "'" + text + "' is not an IPv4 address"; },
        "IP");
    CLI::Option* at = command->add_option("--at", options->at, "search at this address only (routed as usual)")
                          ->type_name("IP")
                          ->check(ipv4);
    // excludes(at) makes the library refuse --interface together with --at as a parse error, so
    // RunDiscover never sees both.
    command->add_option("--interface", options->adapter,
                        "search through this adapter only, named by its name (eth0) or its IPv4 address")
        ->type_name("NAME")
        ->excludes(at);
    command->add_flag("--json", options->json,
                      "one JSON object per gateway and line, with every field of its record (also the "
                      "administrator password, remote permission and adapter)");
    return [options] { return RunDiscover(*options); };
}

}  // namespace kvr::cli
